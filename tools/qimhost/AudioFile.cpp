/*
 * Opens sound files through libsndfile and moves blocks of interleaved frames to and from the
 * caller's buffers, as float or double. A writer needs a reader first: its container comes from
 * the path or from the reader, and its sample encoding is the reader's when that container accepts
 * it. The format word kept by both then tells whether float buffers carry their samples without
 * loss. An object owns its library handle from a successful open until its destructor.
 */
#include "AudioFile.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>

namespace qimhost {

namespace {

// The container type a file name asks for, or 0 when its extension is not one of these.
int majorFormatOf(const std::string& path)
{
    // The search covers the whole path: "out.d/take" yields "d/take", which matches no entry and
    // gives 0 just as a name without a dot does.
    const auto dot = path.rfind('.');
    if (dot == std::string::npos)
        return 0;
    std::string extension = path.substr(dot + 1);
    // Lets "OUT.WAV" match "wav". The unsigned char parameter matters because tolower is undefined
    // for negative values other than EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    struct Type { const char* extension; int format; };
    static const Type types[] = {
        {"wav", SF_FORMAT_WAV}, {"w64", SF_FORMAT_W64}, {"aif", SF_FORMAT_AIFF}, {"aiff", SF_FORMAT_AIFF},
        {"flac", SF_FORMAT_FLAC}, {"caf", SF_FORMAT_CAF}, {"au", SF_FORMAT_AU}, {"ogg", SF_FORMAT_OGG},
    };
    for (const auto& type : types) {
        if (extension == type.extension)
            return type.format;
    }
    return 0;
}

} // namespace

std::unique_ptr<AudioFile> AudioFile::openRead(const std::string& path, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        error = "cannot read " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    std::unique_ptr<AudioFile> audio(new AudioFile);
    audio->file_ = file;
    audio->channels_ = info.channels;
    audio->sampleRate_ = info.samplerate;
    audio->frames_ = info.frames;
    audio->format_ = info.format;
    return audio;
}

std::unique_ptr<AudioFile> AudioFile::openWrite(const std::string& path, int channels, int sampleRate,
                                                const AudioFile& like, std::string& error)
{
    const int major = majorFormatOf(path) != 0 ? majorFormatOf(path) : (like.format_ & SF_FORMAT_TYPEMASK);
    SF_INFO info{};
    info.channels = channels;
    info.samplerate = sampleRate;
    // The input's encoding where the container allows it, else the first of these it takes.
    const int encodings[] = {like.format_ & SF_FORMAT_SUBMASK, SF_FORMAT_FLOAT, SF_FORMAT_PCM_24, SF_FORMAT_VORBIS};
    // A float WAV written to "x.flac" is refused as float and settles on 24-bit PCM, while a
    // 16-bit one stays 16-bit; an ".ogg" from either ends at Vorbis.
    for (int encoding : encodings) {
        info.format = major | encoding;
        if (sf_format_check(&info))
            break;
    }
    // The loop may run out with no encoding accepted, so the last one is checked again before a
    // file is created.
    SNDFILE* file = sf_format_check(&info) ? sf_open(path.c_str(), SFM_WRITE, &info) : nullptr;
    if (file == nullptr) {
        error = "cannot write " + path + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // Integer files would wrap samples beyond full scale; resonant peaks clip instead.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // A float file's peak chunk carries the time of writing: without it the same render gives the same bytes.
    sf_command(file, SFC_SET_ADD_PEAK_CHUNK, nullptr, SF_FALSE);
    std::unique_ptr<AudioFile> audio(new AudioFile);
    audio->file_ = file;
    audio->channels_ = channels;
    audio->sampleRate_ = sampleRate;
    // Keeps the encoding chosen above, which may differ from that of `like`, so that fitsInFloat
    // answers for this file.
    audio->format_ = info.format;
    return audio;
}

AudioFile::~AudioFile()
{
    if (file_ != nullptr)
        sf_close(file_);
}

bool AudioFile::fitsInFloat() const
{
    // A float's significand has 24 bits, enough for 24-bit integers; 32-bit integers and doubles
    // need more and land in the default.
    switch (format_ & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_VORBIS:
        return true;
    default:
        return false;
    }
}

std::int64_t AudioFile::read(float* interleaved, std::int64_t frames)
{
    // Counts are in frames, so the buffer must hold `frames` times the channel count: 4096 stereo
    // frames fill 8192 samples.
    return sf_readf_float(file_, interleaved, frames);
}

std::int64_t AudioFile::read(double* interleaved, std::int64_t frames)
{
    return sf_readf_double(file_, interleaved, frames);
}

bool AudioFile::write(const float* interleaved, std::int64_t frames)
{
    return sf_writef_float(file_, interleaved, frames) == frames;
}

bool AudioFile::write(const double* interleaved, std::int64_t frames)
{
    return sf_writef_double(file_, interleaved, frames) == frames;
}

std::string AudioFile::errorText() const
{
    return sf_strerror(file_);
}

} // namespace qimhost
