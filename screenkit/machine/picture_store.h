// One labelled store of a program's pictures: each picture kept once with its putimage buffer,
// made once, and found by the number its owner's enum gives it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "picture.h"

using Image = std::vector<std::uint8_t>;

class PictureStore {
public:
    // Keeps the picture and its buffer (transparent pixels put as `transparent_as`); its number,
    // which is the count of pictures kept before it.
    int add(Picture picture, std::uint8_t transparent_as = 0);
    int size() const { return static_cast<int>(entries_.size()); }
    // A number outside the store throws std::out_of_range.
    const Picture& picture(int number) const;
    const Image& image(int number) const;
    // The buffer with the transparent pixels put as `ground` instead, made the first time asked.
    const Image& image(int number, std::uint8_t ground);
    // The number of a picture this store holds (found by its address), -1 for any other.
    int number_of(const Picture& picture) const;
    // Every picture in the order kept, for the picture sheet.
    void list(PictureList& out) const;

private:
    struct Entry {
        Picture picture;
        Image image;
        std::uint8_t ground;
        std::map<std::uint8_t, Image> on_other_grounds;
    };
    std::vector<Entry> entries_;
};
