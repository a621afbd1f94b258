// Feeds arbitrary text to the particle-file reader (an XML property list as
// particle designers export it). Settings it accepts run a system for a few
// frames, drawn into a recorder, and an embedded picture is decoded, so what
// the reader lets through is safe to play.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Random.h"
#include "engine/render/CompressedData.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ParticleFile.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/PropertyList.h"
#include "fuzz/support/PngHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::RefPtr<engine::Texture2D> dot =
        engine::Texture2D::createWithFileData(kk::fuzz::pngHeader(8, 8));
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto root = engine::PropertyList::parse(text);
    if (!root) return 0;
    if (auto image =
            engine::CompressedData::decodeEmbeddedImage((*root)["textureImageData"].asString()))
        engine::Texture2D::createWithFileData(*image);
    auto settings = engine::ParticleFile::readSettings(*root);
    if (!settings) return 0;
    engine::RefPtr<engine::ParticleSystemQuad> system =
        engine::ParticleSystemQuad::createWithSettings(*settings, dot);
    if (!system) return 0;
    engine::Random::seed(7);  // the same input must take the same path every time
    (void)system->getBlendMode();
    engine::DrawRecorder recorder;
    for (int frame = 0; frame < 3; ++frame) {
        system->update(1.0f / 60);
        system->visit(recorder, engine::AffineTransform{}, 255, engine::Color3B::WHITE);
    }
    return 0;
}
