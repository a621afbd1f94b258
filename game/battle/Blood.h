// The blood spray of a kill: a particle burst built in code. Its rate is
// infinite, so the first frame fills it to 456 droplets at once and every
// frame tops it up again while the emission lasts (0.7 s). Callers
// place it, let it remove itself when finished and add it in front of the
// soldiers. The droplet picture is registered as "blood.png", made from the
// data built into the program unless a texture of that name is cached already.
#pragma once

#include "engine/core/Ref.h"
#include "engine/render/ParticleSettings.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Texture2D.h"

class blood : public engine::ParticleSystemQuad {
public:
    static constexpr const char* kTextureKey = "blood.png";

    static engine::RefPtr<blood> create();
    bool init() override;

    // The spray's fixed settings.
    static engine::ParticleSettings spraySettings();
    // The cached "blood.png", made from the built-in picture when not cached yet.
    static engine::RefPtr<engine::Texture2D> dropletTexture();
};
