#include "platform/controls/TButton.h"
#include "platform/controls/TForm.h"
#include "platform/graphics/Exception.h"

#include <gtest/gtest.h>

namespace {

// A window whose construction fails after some of its components exist, as
// a failed allocation or a bad resource would make it.
struct FailingForm : TForm {
    FailingForm(TComponent* owner, bool& destroyHandlerRan)
        : TForm(owner) {
        OnDestroy = [&destroyHandlerRan](TObject&) {
            destroyHandlerRan = true;
        };
        Make<TButton>(this, this);
        throw Exception("the window could not be created");
    }
};

} // namespace

// The owner must not destroy the half-made form a second time, and the form's
// destroy handler, which expects a finished form, must not run.
TEST(FailedCreation, LeavesTheOwnerIntactAndRunsNoDestroyHandler) {
    bool destroyHandlerRan = false;
    {
        TComponent owner(nullptr);
        Make<TButton>(&owner, nullptr);
        EXPECT_THROW(Make<FailingForm>(&owner, destroyHandlerRan), Exception);
        EXPECT_FALSE(destroyHandlerRan);
    } // the owner goes here, with the components that were fully made
    EXPECT_FALSE(destroyHandlerRan);
}
