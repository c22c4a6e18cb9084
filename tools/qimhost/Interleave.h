#pragma once
// Copies between a file's interleaved frames and the separate channel buffers a plug-in processes,
// converting the sample type on the way (float files through 64-bit processing and back).

#include <cstdint>

namespace qimhost {

namespace detail {

// Stride 0: the stride is known only at run time.
template <int Stride, typename From, typename To>
void deinterleave(const From* from, int stride, int channel, To* to, std::int64_t frames)
{
    const std::int64_t step = Stride != 0 ? Stride : stride;
    for (std::int64_t i = 0; i < frames; ++i)
        to[i] = static_cast<To>(from[i * step + channel]);
}

template <int Stride, typename From, typename To>
void interleave(const From* from, To* to, int stride, int channel, std::int64_t frames)
{
    const std::int64_t step = Stride != 0 ? Stride : stride;
    for (std::int64_t i = 0; i < frames; ++i)
        to[i * step + channel] = static_cast<To>(from[i]);
}

} // namespace detail

/// One channel of `frames` interleaved frames of `stride` channels into a buffer of its own. Mono and
/// stereo have their own instances so that the compiler can vectorise them.
template <typename From, typename To>
void deinterleave(const From* from, int stride, int channel, To* to, std::int64_t frames)
{
    if (stride == 1)
        detail::deinterleave<1>(from, stride, channel, to, frames);
    else if (stride == 2)
        detail::deinterleave<2>(from, stride, channel, to, frames);
    else
        detail::deinterleave<0>(from, stride, channel, to, frames);
}

/// One channel's buffer into interleaved frames of `stride` channels.
template <typename From, typename To>
void interleave(const From* from, To* to, int stride, int channel, std::int64_t frames)
{
    if (stride == 1)
        detail::interleave<1>(from, to, stride, channel, frames);
    else if (stride == 2)
        detail::interleave<2>(from, to, stride, channel, frames);
    else
        detail::interleave<0>(from, to, stride, channel, frames);
}

} // namespace qimhost
