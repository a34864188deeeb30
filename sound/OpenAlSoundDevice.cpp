#include "sound/OpenAlSoundDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QMessageBox>

// The samples of one effect. The buffer outlives its sources, and the device deletes it
// when it closes even if an effect still holds it.
struct OpenAlSoundDevice::Buffer
{
    explicit Buffer(OpenAlSoundDevice& owner)
        : device(&owner)
    {
        device->buffers_.push_back(this);
    }
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer()
    {
        if (device == nullptr) {
            return;
        }
        if (name != 0) {
            alDeleteBuffers(1, &name);
        }
        std::erase(device->buffers_, this);
    }

    OpenAlSoundDevice* device;
    ALuint name = 0;
};

class OpenAlSoundDevice::Voice : public SoundVoice
{
public:
    Voice(OpenAlSoundDevice& owner, std::shared_ptr<Buffer> samples)
        : device_(&owner)
        , buffer_(std::move(samples))
    {
        device_->voices_.push_back(this);
        alGetError();
        alGenSources(1, &source_);
        if (alGetError() != AL_NO_ERROR) {
            source_ = 0;
            return;
        }
        // Centre and full volume, as every effect sounds.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_GAIN, 1.0f);
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer_->name));
        if (alGetError() != AL_NO_ERROR) {
            deleteSource();
        }
    }
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;
    ~Voice() override
    {
        if (device_ != nullptr) {
            std::erase(device_->voices_, this);
        }
        deleteSource();
    }

    bool valid() const { return source_ != 0; }
    ALuint source() const { return source_; }
    const std::shared_ptr<Buffer>& buffer() const { return buffer_; }

    bool isPlaying() const override { return state() == AL_PLAYING; }
    void play(bool looping) override
    {
        // Starting a playing source again would rewind it; a sounding effect goes on instead.
        // A paused source resumes where it was, one that ran to its end starts over.
        if (source_ == 0 || state() == AL_PLAYING) {
            return;
        }
        alSourcei(source_, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
        // Only the music loops.
        if (looping) {
            alSourcef(source_, AL_GAIN, device_->musicEnabled_ ? 1.0f : 0.0f);
        }
        alSourcePlay(source_);
    }
    void stop() override
    {
        // Paused rather than stopped, so that the music resumes from here.
        if (source_ != 0 && state() == AL_PLAYING) {
            alSourcePause(source_);
        }
    }

    // The device is closing: the source goes with it and the voice stays silent.
    void orphan()
    {
        deleteSource();
        device_ = nullptr;
    }

private:
    void deleteSource()
    {
        if (source_ != 0) {
            alSourceStop(source_);
            alDeleteSources(1, &source_);
            source_ = 0;
        }
    }

    ALint state() const
    {
        if (source_ == 0) {
            return AL_STOPPED;
        }
        ALint value = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &value);
        return value;
    }

    OpenAlSoundDevice* device_;
    std::shared_ptr<Buffer> buffer_;
    ALuint source_ = 0;
};

namespace {

// The OpenAL format of a PCM record, or 0 when the record is something OpenAL cannot play.
ALenum alFormatOf(const WaveFormatRecord& format)
{
    if (format.formatTag() != WaveFormatRecord::kPcm || format.samplesPerSecond() == 0) {
        return 0;
    }
    const int channels = format.channels();
    const int bits = format.bitsPerSample();
    if (channels == 1 && bits == 8) {
        return AL_FORMAT_MONO8;
    }
    if (channels == 1 && bits == 16) {
        return AL_FORMAT_MONO16;
    }
    if (channels == 2 && bits == 8) {
        return AL_FORMAT_STEREO8;
    }
    if (channels == 2 && bits == 16) {
        return AL_FORMAT_STEREO16;
    }
    return 0;
}

} // namespace

OpenAlSoundDevice::~OpenAlSoundDevice()
{
    releaseDevice();
}

std::unique_ptr<SoundVoice> OpenAlSoundDevice::createVoice(const WaveFormatRecord& format,
                                                           const std::uint8_t* data,
                                                           std::uint32_t size)
{
    const ALenum alFormat = alFormatOf(format);
    if (context_ == nullptr || alFormat == 0 || data == nullptr) {
        return nullptr;
    }
    // OpenAL takes whole sample frames only; a trailing partial frame is left out.
    const std::uint32_t frameBytes = format.channels() * (format.bitsPerSample() / 8u);
    const std::uint32_t usable = size - size % frameBytes;
    if (usable == 0 || usable > 0x7FFFFFFFu || format.samplesPerSecond() > 0x7FFFFFFFu) {
        return nullptr;
    }
    auto buffer = std::make_shared<Buffer>(*this);
    alGetError();
    alGenBuffers(1, &buffer->name);
    if (alGetError() != AL_NO_ERROR) {
        buffer->name = 0;
        return nullptr;
    }
    alBufferData(buffer->name, alFormat, data, static_cast<ALsizei>(usable),
                 static_cast<ALsizei>(format.samplesPerSecond()));
    if (alGetError() != AL_NO_ERROR) {
        return nullptr;
    }
    auto voice = std::make_unique<Voice>(*this, std::move(buffer));
    if (!voice->valid()) {
        return nullptr;
    }
    return voice;
}

std::unique_ptr<SoundVoice> OpenAlSoundDevice::duplicateVoice(SoundVoice& primary)
{
    auto* original = dynamic_cast<Voice*>(&primary);
    if (context_ == nullptr || original == nullptr || !original->valid() ||
        original->buffer()->name == 0) {
        return nullptr;
    }
    auto voice = std::make_unique<Voice>(*this, original->buffer());
    if (!voice->valid()) {
        return nullptr;
    }
    return voice;
}

void OpenAlSoundDevice::reportDuplicateFailure()
{
    const char* text = "Error Duplicating SoundBuffer";
    const char* caption = "DirectSound";
    if (QApplication::instance() != nullptr) {
        QMessageBox box(QMessageBox::NoIcon, QString::fromLatin1(caption),
                        QString::fromLatin1(text), QMessageBox::Ok);
        box.exec();
    } else {
        std::fprintf(stderr, "%s: %s\n", caption, text);
    }
    // Kept on purpose: the output is closed first so that it ends cleanly; then the program
    // ends with exit code 0, as if it had finished normally.
    releaseDevice();
    std::exit(0);
}

std::vector<ALuint> OpenAlSoundDevice::sources() const
{
    std::vector<ALuint> names;
    for (const Voice* voice : voices_) {
        names.push_back(voice->source());
    }
    return names;
}

void OpenAlSoundDevice::setGain(float gain)
{
    gain_ = std::clamp(gain, 0.0f, 1.0f);
    if (context_ != nullptr) {
        alListenerf(AL_GAIN, gain_);
    }
}

std::string OpenAlSoundDevice::noDeviceLine(bool verbose)
{
    return std::string("varnesk-rescue: no sound device could be opened, so the game plays "
                       "in silence; for sound, check that an output device is connected and "
                       "not in use by another program") +
           (verbose ? "" : " (start with --verbose to see why)");
}

bool OpenAlSoundDevice::openBackend()
{
    if (!openQuietly()) {
        if (!noticeGiven_ && notice) {
            notice(noDeviceLine(verbose_));
        }
        noticeGiven_ = true;
        return false;
    }
    alListenerf(AL_GAIN, gain_);
    return true;
}

bool OpenAlSoundDevice::openQuietly()
{
    // The sound libraries report every output they try and fail on standard error; the
    // player gets one line instead, unless asked for them. Only the open is silenced.
    int savedError = -1;
    if (!verbose_) {
        std::fflush(stderr);
        savedError = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (savedError >= 0 && sink >= 0) {
            dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0) {
            close(sink);
        }
    }
    bool opened = false;
    device_ = alcOpenDevice(nullptr);
    if (device_ != nullptr) {
        context_ = alcCreateContext(device_, nullptr);
        opened = context_ != nullptr && alcMakeContextCurrent(context_) == ALC_TRUE;
    }
    if (savedError >= 0) {
        std::fflush(stderr);
        dup2(savedError, STDERR_FILENO);
        close(savedError);
    }
    return opened;
}

void OpenAlSoundDevice::closeBackend()
{
    // Sources go before the buffers they play, and both before the context.
    for (Voice* voice : voices_) {
        voice->orphan();
    }
    voices_.clear();
    for (Buffer* buffer : buffers_) {
        if (buffer->name != 0) {
            alDeleteBuffers(1, &buffer->name);
            buffer->name = 0;
        }
        buffer->device = nullptr;
    }
    buffers_.clear();
    if (context_ != nullptr) {
        if (alcGetCurrentContext() == context_) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    if (device_ != nullptr) {
        alcCloseDevice(device_);
        device_ = nullptr;
    }
}

std::unique_ptr<SoundDevice> createSoundDevice(bool enabled)
{
    if (!enabled) {
        return std::make_unique<SoundDevice>();
    }
    return std::make_unique<OpenAlSoundDevice>();
}
