#pragma once
// Audio files through libsndfile, read and written in blocks of interleaved frames.

#include <cstdint>
#include <memory>
#include <string>

struct sf_private_tag;

namespace qimhost {

/// An open audio file; closed by the destructor.
class AudioFile {
public:
    /// Opens a file for reading; null and `error` when it cannot be read.
    static std::unique_ptr<AudioFile> openRead(const std::string& path, std::string& error);
    /// Creates a file for writing: its type from the name's extension (else that of `like`), its
    /// sample encoding from `like` where the type allows it. Null and `error` on failure.
    static std::unique_ptr<AudioFile> openWrite(const std::string& path, int channels, int sampleRate,
                                                const AudioFile& like, std::string& error);

    ~AudioFile();
    AudioFile(const AudioFile&) = delete;
    AudioFile& operator=(const AudioFile&) = delete;

    int channels() const { return channels_; }
    int sampleRate() const { return sampleRate_; }
    std::int64_t frames() const { return frames_; }
    int format() const { return format_; }
    /// Whether a 32-bit float holds every sample of the file's encoding exactly (8- to 24-bit integers,
    /// float, lossy codecs), so that float I/O loses nothing.
    bool fitsInFloat() const;

    /// Reads up to `frames` interleaved frames; answers how many were read (0 at the end).
    std::int64_t read(float* interleaved, std::int64_t frames);
    std::int64_t read(double* interleaved, std::int64_t frames);
    /// Writes `frames` interleaved frames; false when the file takes fewer.
    bool write(const float* interleaved, std::int64_t frames);
    bool write(const double* interleaved, std::int64_t frames);
    /// libsndfile's last error text for this file.
    std::string errorText() const;

private:
    AudioFile() = default;

    sf_private_tag* file_ = nullptr;
    int channels_ = 0;
    int sampleRate_ = 0;
    std::int64_t frames_ = 0;
    int format_ = 0;
};

} // namespace qimhost
