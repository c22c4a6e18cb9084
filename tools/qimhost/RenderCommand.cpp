// qimhost render: an audio file through the effect, block by block, as a host renders offline.

#include "AudioFile.h"
#include "Automation.h"
#include "Commands.h"
#include "ExitCode.h"
#include "Interleave.h"
#include "PluginSession.h"

#include <algorithm>
#include <vector>

namespace qimhost {

namespace {

struct RenderJob {
    PluginSession& session;
    AudioFile& input;
    AudioFile& output;
    const Automation& automation;
    int channels;  // the effect's channel count
    int blockSize;
};

// Frames read and written per file access: large, as the disk side of a host works, whatever the block size.
constexpr std::int64_t kFileChunkFrames = 4096;

// Reads, processes and writes the whole file, one block of at most the block size per process call.
// Sample is what the plug-in processes (float: 32-bit, double: 64-bit), FileSample what is read from
// and written to the files.
template <typename Sample, typename FileSample>
int renderFrames(const RenderJob& job)
{
    const int fileChannels = job.input.channels();
    const std::int64_t chunk = std::max<std::int64_t>(job.blockSize, kFileChunkFrames / job.blockSize * job.blockSize);
    const auto chunkSize = static_cast<std::size_t>(chunk);
    std::vector<FileSample> fileFrames(chunkSize * static_cast<std::size_t>(fileChannels));
    std::vector<FileSample> outputFrames(chunkSize * static_cast<std::size_t>(job.channels));
    std::vector<Sample> channelData(2 * chunkSize * static_cast<std::size_t>(job.channels));
    Sample* inputs[2] = {};
    Sample* outputs[2] = {};
    BlockChanges changes;
    const std::int64_t total = job.input.frames();
    for (std::int64_t frame = 0;;) {
        const std::int64_t frames = job.input.read(fileFrames.data(), chunk);
        if (frames <= 0)
            break;
        // A mono file feeds both stereo inputs; extra file channels are left out.
        for (int c = 0; c < job.channels; ++c)
            deinterleave(fileFrames.data(), fileChannels, std::min(c, fileChannels - 1),
                         channelData.data() + static_cast<std::size_t>(c) * chunkSize, frames);
        for (std::int64_t done = 0; done < frames; done += job.blockSize) {
            const std::int64_t count = std::min<std::int64_t>(job.blockSize, frames - done);
            for (int c = 0; c < job.channels; ++c) {
                inputs[c] = channelData.data() + static_cast<std::size_t>(c) * chunkSize + done;
                outputs[c] = channelData.data() + static_cast<std::size_t>(job.channels + c) * chunkSize + done;
            }
            job.automation.fill(changes, frame + done, count, total);
            if (!job.session.process(inputs, outputs, static_cast<std::int32_t>(count), changes))
                return fail(kExitPluginFailed, "the effect's process call failed at frame " + std::to_string(frame + done));
        }
        for (int c = 0; c < job.channels; ++c)
            interleave(channelData.data() + static_cast<std::size_t>(job.channels + c) * chunkSize, outputFrames.data(),
                       job.channels, c, frames);
        if (!job.output.write(outputFrames.data(), frames))
            return fail(kExitFileError, "cannot write the output: " + job.output.errorText());
        frame += frames;
    }
    return kExitOk;
}

} // namespace

int runRender(const CommandLine& line)
{
    const std::string& bundle = line.positional[0];
    const std::string& inputPath = line.positional[1];
    const std::string& outputPath = line.positional[2];

    std::string error;
    auto input = AudioFile::openRead(inputPath, error);
    if (!input)
        return fail(kExitFileError, error);
    const int channels = line.channels.value_or(input->channels());
    if (channels != 1 && channels != 2)
        return fail(kExitUsage, inputPath + " has " + std::to_string(input->channels()) +
                                    " channels: choose --mono or --stereo");

    int code = kExitOk;
    const auto session = PluginSession::open(bundle, Layout{channels, static_cast<double>(input->sampleRate())}, code);
    if (!session)
        return code;
    if (line.bits == 64 && !session->renders64Bit())
        return fail(kExitUsage, bundle + " renders 32-bit samples only: leave out --bits 64");
    if (!line.stateIn.empty()) {
        std::vector<std::uint8_t> state;
        if (!readFile(line.stateIn, state))
            return fail(kExitFileError, "cannot read " + line.stateIn);
        if (!session->restoreState(state))
            return fail(kExitPluginFailed, "the effect refused the state in " + line.stateIn);
    }
    Automation automation;
    if (!automation.resolve(line.parameters, *session, error))
        return fail(kExitUsage, error);
    if (!session->start(line.blockSize, line.bits == 64, error))
        return fail(kExitPluginFailed, error);

    auto output = AudioFile::openWrite(outputPath, channels, input->sampleRate(), *input, error);
    if (!output)
        return fail(kExitFileError, error);
    const RenderJob job{*session, *input, *output, automation, channels, line.blockSize};
    // Files whose samples a float holds exactly go through float I/O, also when processing is 64-bit.
    const bool floatFiles = input->fitsInFloat() && output->fitsInFloat();
    const int rendered = line.bits != 64 ? renderFrames<float, float>(job)
                       : floatFiles      ? renderFrames<double, float>(job)
                                         : renderFrames<double, double>(job);
    if (rendered != kExitOk)
        return rendered;
    session->stop();

    if (!line.stateOut.empty()) {
        std::vector<std::uint8_t> state;
        if (!session->saveState(state))
            return fail(kExitPluginFailed, "the effect gave no state");
        if (!writeFile(line.stateOut, state))
            return fail(kExitFileError, "cannot write " + line.stateOut);
    }
    return kExitOk;
}

} // namespace qimhost
