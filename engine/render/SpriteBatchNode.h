// SpriteBatchNode: many rectangles of one texture drawn together, for the
// scrolling backgrounds (tiles that move as one strip). Each tile is a
// rectangle of the texture placed in the node's space; the node's children
// are drawn as usual on top.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/DrawContext.h"
#include "engine/core/Node.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteBatchNode : public Node {
public:
    // Null when the picture is missing.
    static RefPtr<SpriteBatchNode> create(std::string_view file, size_t capacity = 29);
    static RefPtr<SpriteBatchNode> createWithTexture(RefPtr<Texture2D> texture,
                                                     size_t capacity = 29);

    Texture2D* getTexture() const { return texture_.get(); }
    // Adds a tile showing textureRect (pixels) with its bottom-left at
    // position; returns its index.
    size_t addTile(Rect textureRect, Vec2 position, bool flipX = false);
    void setTilePosition(size_t index, Vec2 position);
    Vec2 getTilePosition(size_t index) const { return tiles_.at(index).position; }
    size_t getTileCount() const { return tiles_.size(); }
    void removeAllTiles() { tiles_.clear(); }
    void setBlendMode(BlendMode blend) { blend_ = blend; }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    struct Tile {
        Rect textureRect;
        Vec2 position;
        bool flipX = false;
    };
    RefPtr<Texture2D> texture_;
    std::vector<Tile> tiles_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
