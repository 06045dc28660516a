// The labelled store of pictures and their buffers.
#include "picture_store.h"

#include <utility>

// Each picture is kept beside an image buffer made from it by image_of, and its index in the
// vector is its number. Buffers for other grounds are made when first asked for and kept in the
// same entry. An add can reallocate the vector, so a reference from picture() holds only until the
// next add.
int PictureStore::add(Picture picture, std::uint8_t transparent_as)
{
    // Must come before the push, which moves the picture away.
    Image image = image_of(picture, transparent_as);
    entries_.push_back(Entry{std::move(picture), std::move(image), transparent_as, {}});
    return size() - 1;
}

const Picture& PictureStore::picture(int number) const { return entries_.at(static_cast<std::size_t>(number)).picture; }

const Image& PictureStore::image(int number) const { return entries_.at(static_cast<std::size_t>(number)).image; }

const Image& PictureStore::image(int number, std::uint8_t ground)
{
    Entry& entry = entries_.at(static_cast<std::size_t>(number));
    if (ground == entry.ground)
        return entry.image;
    // operator[] inserts an empty image for a ground not met before, so emptiness here means not
    // made yet.
    Image& image = entry.on_other_grounds[ground];
    if (image.empty())
        image = image_of(entry.picture, ground);
    return image;
}

int PictureStore::number_of(const Picture& picture) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (&entries_[i].picture == &picture)
            return static_cast<int>(i);
    return -1;
}

void PictureStore::list(PictureList& out) const
{
    for (const Entry& entry : entries_)
        out.push_back(entry.picture);
}
