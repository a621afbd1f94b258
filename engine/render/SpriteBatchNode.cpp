/*
 * Keeps a list of tiles cut from one shared texture and draws each as its own quad, all with the
 * node's transform, colour, opacity and blend mode. Moving the node therefore moves the whole
 * strip, while setTilePosition shifts a single tile.
 */
#include "engine/render/SpriteBatchNode.h"

#include "engine/core/Action.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

RefPtr<SpriteBatchNode> SpriteBatchNode::create(std::string_view file, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    return createWithTexture(texture, capacity);
}

RefPtr<SpriteBatchNode> SpriteBatchNode::createWithTexture(RefPtr<Texture2D> texture,
                                                           size_t capacity) {
    if (!texture) return nullptr;
    RefPtr<SpriteBatchNode> batch = makeRef<SpriteBatchNode>();
    batch->texture_ = std::move(texture);
    // The capacity only reserves memory; more tiles than that can be added.
    batch->tiles_.reserve(capacity);
    return batch;
}

size_t SpriteBatchNode::addTile(Rect textureRect, Vec2 position, bool flipX) {
    tiles_.push_back({textureRect, position, flipX});
    // Tiles are only appended, so an index stays valid until removeAllTiles.
    return tiles_.size() - 1;
}

void SpriteBatchNode::setTilePosition(size_t index, Vec2 position) {
    // An index out of range is ignored here, whereas getTilePosition throws through at().
    if (index < tiles_.size()) tiles_[index].position = position;
}

void SpriteBatchNode::draw(DrawContext& context, const AffineTransform& nodeToWorld) {
    Color3B c = getDisplayedColor();
    Color4B color{c.r, c.g, c.b, getDisplayedOpacity()};
    Vertex2D vertices[4];
    // Tiles are drawn in the order they were added, so where they overlap the later one is
    // submitted after the earlier.
    for (const Tile& tile : tiles_) {
        TexturedQuad quad;
        quad.nodeRect = Rect(tile.position.x, tile.position.y, tile.textureRect.size.width,
                             tile.textureRect.size.height);
        quad.textureRect = tile.textureRect;
        quad.flipX = tile.flipX;
        quad.build(vertices, nodeToWorld, *texture_, color);
        context.drawQuad(texture_.get(), vertices, blend_);
    }
}

}  // namespace engine
