// The picture store: numbers in the order kept, buffers made once, other grounds on demand.
#include "picture_store.h"

#include <gtest/gtest.h>

#include <stdexcept>

// Two small stores are filled from text rows and asked for their pictures and buffers. Because
// pictures are found by address and buffers are meant to be made once, the tests compare addresses
// as well as contents.
TEST(PictureStore, NumbersFollowTheOrderKeptAndTheListKeepsIt)
{
    PictureStore store;
    EXPECT_EQ(store.add(picture_from_rows("a", "12\n.3")), 0);
    EXPECT_EQ(store.add(picture_from_rows("b", "4")), 1);
    EXPECT_EQ(store.size(), 2);
    EXPECT_EQ(store.picture(1).label, "b");
    PictureList list;
    store.list(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].label, "a");
    EXPECT_EQ(list[1].label, "b");
    EXPECT_EQ(store.number_of(store.picture(1)), 1);
    // Equal contents at another address: the label matches, yet the number must be -1.
    const Picture copy = store.picture(1);
    EXPECT_EQ(copy.label, "b");
    EXPECT_EQ(store.number_of(copy), -1) << "only the store's own pictures have numbers";
    EXPECT_THROW(store.picture(2), std::out_of_range);
    EXPECT_THROW(store.image(-1), std::out_of_range);
}

TEST(PictureStore, BuffersAreMadeOnceForEachGround)
{
    PictureStore store;
    const Picture p = picture_from_rows("a", "1.\n.2");
    // Kept with ground 7, so asking for ground 0 below needs a second buffer, while asking for 7
    // must give back the first.
    store.add(p, 7);
    EXPECT_EQ(store.image(0), image_of(p, 7));
    const Image& black = store.image(0, 0);
    EXPECT_EQ(black, image_of(p, 0));
    // The two dots in the rows are put as 0 in one buffer and as 7 in the other.
    EXPECT_NE(black, store.image(0));
    EXPECT_EQ(&store.image(0, 0), &black) << "made once, then kept";
    EXPECT_EQ(&store.image(0, 7), &store.image(0)) << "the ground it was kept with is its own buffer";
}
