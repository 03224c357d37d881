/*
 * Keeps run-time pictures in a table of slots whose index doubles as the texture number: slot 3 is
 * drawn as page kPictureTextureBase + 3, and AtRef turns that back into the picture. Id 0 marks a
 * free slot. Remove blanks a slot instead of erasing it, so the numbers of the other pictures stay
 * as they are, and Put fills such gaps before it grows the table.
 */
#include "engine/render/RuntimePictures.hpp"

#include <string>

#include "engine/core/Log.hpp"

namespace pk {

bool RuntimePictures::Put(std::string_view name, Bitmap image) {
    const std::string label(name);
    if (name.empty() || image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
        Log::Warning("picture \"" + label + "\" is empty; not shown");
        return false;
    }
    if (image.width > kMaxSide || image.height > kMaxSide) {
        Log::Warning("picture \"" + label + "\" is " + std::to_string(image.width) + "x" +
                     std::to_string(image.height) + ", more than " + std::to_string(kMaxSide) +
                     " pixels a side; not shown");
        return false;
    }
    const SpriteId id = SpriteNames::Intern(name);
    size_t slot = slots_.size();
    // The scan goes on past a free slot, since the name may sit further along: with ids 7, 0, 9,
    // putting 9 replaces slot 2, while a new id takes slot 1.
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].id == id) {
            slot = i;
            break;
        }
        if (slots_[i].id == 0 && slot == slots_.size()) slot = i;
    }
    if (slot == slots_.size()) {
        // The limit applies only to growth; replacing a picture still works when the table is
        // full.
        if (slots_.size() >= kMaxPictures) {
            Log::Warning("no room for picture \"" + label + "\": " + std::to_string(kMaxPictures) +
                         " are shown already");
            return false;
        }
        slots_.emplace_back();
    }
    Picture& p = slots_[slot];
    p.id = id;
    bool opaque = true;
    // Alpha is the fourth byte of each pixel; the loop stops at the first one below 255.
    for (size_t i = 3; i < image.pixels.size() && opaque; i += 4) opaque = image.pixels[i] == 255;
    p.sprite = AtlasSprite{};
    p.sprite.id = id;
    p.sprite.page = kPictureTextureBase + static_cast<int>(slot);
    p.sprite.width = image.width;
    p.sprite.height = image.height;
    p.sprite.u0 = p.sprite.v0 = 0;
    p.sprite.u1 = p.sprite.v1 = 1;
    p.sprite.opaque = opaque;
    p.image = std::move(image);
    // One counter serves all slots, so a slot refilled after Remove does not repeat an earlier
    // version.
    p.version = ++versions_;
    return true;
}

bool RuntimePictures::Remove(std::string_view name) {
    const SpriteId id = SpriteNames::Find(name);
    // Going on with 0 would match a free slot and report a removal.
    if (id == 0) return false;
    for (Picture& p : slots_) {
        if (p.id != id) continue;
        p = Picture{};
        return true;
    }
    return false;
}

// The result points into slots_, so it must not be kept across a Put, which may move the table.
const AtlasSprite* RuntimePictures::Find(SpriteId id) const {
    if (id == 0) return nullptr;
    for (const Picture& p : slots_)
        if (p.id == id) return &p.sprite;
    return nullptr;
}

const RuntimePictures::Picture* RuntimePictures::AtRef(int ref) const {
    if (ref < kPictureTextureBase) return nullptr;
    auto slot = static_cast<size_t>(ref - kPictureTextureBase);
    if (slot >= slots_.size() || slots_[slot].id == 0) return nullptr;
    return &slots_[slot];
}

size_t RuntimePictures::count() const {
    size_t n = 0;
    for (const Picture& p : slots_) n += p.id != 0;
    return n;
}

}  // namespace pk
