#include "platform/graphics/Exception.h"
#include "platform/graphics/TPicture.h"

#include <gtest/gtest.h>

// A listener that throws must reach the caller as an ordinary error, never
// end the program from inside a move; the new picture is in place by then.
TEST(PictureChange, AThrowingListenerReachesTheCallerOfAssign) {
    TPicture picture;
    int calls = 0;
    picture.OnChange = [&] {
        ++calls;
        throw Exception("listener failed");
    };
    EXPECT_THROW(picture.Assign(TBitmap(3, 2)), Exception);
    EXPECT_THROW(picture.Assign(TBitmap(5, 4)), Exception);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(picture.Bitmap(), TBitmap(5, 4));
}

TEST(PictureChange, MovingABitmapInKeepsItsListenerAndLeavesTheSourceEmpty) {
    TBitmap target(2, 2);
    int calls = 0;
    target.OnChange = [&] {
        ++calls;
    };
    TBitmap source(4, 3);
    target = std::move(source);
    EXPECT_EQ(target, TBitmap(4, 3));
    EXPECT_TRUE(source.Empty()); // NOLINT(bugprone-use-after-move): a moved-from bitmap is empty
    target.SetSize(1, 1);
    EXPECT_EQ(calls, 1) << "the resize is announced, the move is not";
}
