/*
 * Registers the clip's file on top of the Asset fields, and makes clips from samples supplied by
 * code.
 */
#include "engine/audio/AudioClip.h"

#include "engine/reflect/Reflect.h"

namespace engine {

const TypeInfo& AudioClip::typeInfo =
    Reflect<AudioClip>("AudioClip").Base<Asset>().Field("file", &AudioClip::file_);

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioSamples> samples) {
    SetName(std::move(name));
    file_.samples = std::move(samples);
}

}  // namespace engine
