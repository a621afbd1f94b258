// SpriteFrameCache: the frames of every loaded sprite sheet, by frame name.
// A sheet is an XML property list as sprite packers export it (formats 0-3:
// "frames" with rectangle, offset, rotated flag and source size, and
// "metadata" naming the texture file) beside its picture.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/SpriteFrame.h"

namespace engine {

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads every frame of the sheet; the texture is the one the metadata
    // names (beside the plist), else the plist's name with ".png". False with
    // a message when the sheet or its picture cannot be read; frames that are
    // malformed or lie outside the texture are skipped with a message.
    bool addSpriteFramesWithFile(std::string_view plist);
    bool addSpriteFramesWithFile(std::string_view plist, std::string_view textureFile);
    // Parses sheet text against a texture already made (tests, fuzzing).
    bool addSpriteFramesWithData(std::string_view plistText, RefPtr<Texture2D> texture,
                                 const std::string& sheetKey);
    bool isSpriteFramesWithFileLoaded(std::string_view plist) const;
    // The names of a loaded sheet's frames, sorted.
    std::vector<std::string> getSpriteFrameNames(std::string_view plist) const;

    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    // Null when no loaded sheet has a frame of that name.
    SpriteFrame* getSpriteFrameByName(std::string_view name) const;
    void removeSpriteFrameByName(std::string_view name);
    void removeSpriteFramesFromFile(std::string_view plist);
    void removeSpriteFrames();
    size_t frameCount() const { return frames_.size(); }

private:
    bool loadSheet(std::string_view plist, std::string_view textureFile);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::map<std::string, std::set<std::string>> framesOfSheet_;
};

}  // namespace engine
