// The window's wall clock across stops: it stands still while away and goes on from the same moment.
#include <gtest/gtest.h>

#include "away_clock.h"

namespace {

using pc::sdl::AwayClock;

TEST(AwayClock, StandsStillWhileStoppedAndGoesOnFromTheSameMoment)
{
    AwayClock clock;
    EXPECT_EQ(clock.at(1000), 1000u);
    clock.stop(1500);
    EXPECT_EQ(clock.at(1500), 1500u);
    EXPECT_EQ(clock.at(9000), 1500u) << "away";
    clock.stop(9500);  // a second reason to stop changes nothing
    clock.go(11500);
    EXPECT_EQ(clock.at(11500), 1500u) << "back where it stood";
    EXPECT_EQ(clock.at(12000), 2000u);
    clock.go(13000);  // going while running changes nothing
    EXPECT_EQ(clock.at(13000), 3000u);
    clock.stop(20000);
    clock.go(20500);
    EXPECT_EQ(clock.at(21000), 21000u - 10500u);
}

}  // namespace
