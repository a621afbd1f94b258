// ParticleFile: reads the XML property lists that particle designers export
// (gravity and radius modes, blend factors, a texture file or an embedded
// gzip + Base64 picture) into settings and a texture.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/ParticleSettings.h"
#include "engine/render/PropertyList.h"
#include "engine/render/Texture2D.h"

namespace engine {

class ParticleFile {
public:
    // Files asking for more particles than this are held to it. Our busiest
    // effect (a blood spray) draws 456; a changed file may cost a few times
    // that every frame, never the thousands a frame cannot afford.
    static constexpr int kMaxParticles = 2000;

    struct Loaded {
        ParticleSettings settings;
        RefPtr<Texture2D> texture;  // null when the file names none that can be read
    };

    // The file found through the search paths; nullopt (with a message) when
    // missing or malformed.
    static std::optional<Loaded> load(std::string_view plistFile);
    // The settings of a parsed file; nullopt when it is not a particle file.
    static std::optional<ParticleSettings> readSettings(const PropertyList& root,
                                                        std::string* error = nullptr);
    // The texture the file names (looked for beside the file first) or
    // embeds; cached under the file name or, when embedded, the plist's path.
    static RefPtr<Texture2D> readTexture(const PropertyList& root, const std::string& plistPath);
};

}  // namespace engine
