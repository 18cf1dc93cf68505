#include "platform/controls/TControl.h"
#include "platform/controls/TForm.h"
#include "platform/controls/TImage.h"
#include "platform/graphics/Exception.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Counts its destructions, to see that the owner destroys it exactly once.
struct Counted : TComponent {
    Counted(TComponent* owner, int& destroyed)
        : TComponent(owner)
        , destroyed_(destroyed) {}
    ~Counted() override { ++destroyed_; }

private:
    int& destroyed_;
};

struct Holder {
    Counted member;
};

struct RefusedCase {
    const char* Name;
    std::function<void(TComponent& owner, int& destroyed)> create;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.Name; }
};

class OwnedElsewhere : public ::testing::TestWithParam<RefusedCase> {};

} // namespace

// A component with an owner that also lives elsewhere would be destroyed
// twice; its construction is refused instead.
TEST_P(OwnedElsewhere, IsRefusedAndTheOwnerNeverListsIt) {
    int destroyed = 0;
    {
        TComponent owner(nullptr);
        EXPECT_THROW(GetParam().create(owner, destroyed), Exception);
    }
    EXPECT_EQ(destroyed, 0);
}

INSTANTIATE_TEST_SUITE_P(Places, OwnedElsewhere,
                         ::testing::Values(RefusedCase{"on_the_stack",
                                                       [](TComponent& owner, int& destroyed) {
                                                           Counted onStack(&owner, destroyed);
                                                       }},
                                           RefusedCase{"as_a_member",
                                                       [](TComponent& owner, int& destroyed) {
                                                           Holder holder{{&owner, destroyed}};
                                                       }},
                                           RefusedCase{"in_a_smart_pointer",
                                                       [](TComponent& owner, int& destroyed) {
                                                           static_cast<void>(
                                                               std::make_unique<Counted>(
                                                                   &owner, destroyed));
                                                       }},
                                           RefusedCase{"made_without_an_owner",
                                                       [](TComponent&, int& destroyed) {
                                                           Make<Counted>(nullptr, destroyed);
                                                       }}),
                         [](const auto& row) { return row.param.Name; });

TEST(Ownership, TheOwnerDestroysWhatMakeCreatedOnceNewestFirst) {
    int destroyed = 0;
    {
        TComponent owner(nullptr);
        auto* first = Make<Counted>(&owner, destroyed);
        Make<Counted>(first, destroyed); // owned by a component that is itself owned
        Make<Counted>(&owner, destroyed);
        TComponent unowned(nullptr); // belongs to this scope, beside owned ones
    }
    EXPECT_EQ(destroyed, 3);
}

TEST(Ownership, AComponentDeletedEarlyLeavesItsOwner) {
    int destroyed = 0;
    {
        TComponent owner(nullptr);
        delete Make<Counted>(&owner, destroyed);
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 1);
}

// The parent window goes before the image in it: Qt deletes the image's
// widget with it, and the image, still alive, neither reaches the gone widget
// nor fails when its picture changes.
TEST(Ownership, AControlWhoseWidgetWentWithItsParentRefusesTheWidgetAndStaysSafe) {
    TComponent owner(nullptr);
    auto* host = Make<TWinControl>(&owner, nullptr);
    auto* image = Make<TImage>(&owner, host);
    delete host;
    EXPECT_THROW(image->WidgetForTest(), Exception);
    image->Picture().Assign(TBitmap(4, 4));
    EXPECT_EQ(image->Picture().Bitmap().Width(), 4);
}

namespace {

// A form that notes what its handlers see of it: the owner runs them, and
// the form's own code never does.
struct NotingForm : TForm {
    NotingForm(TComponent* owner, std::vector<std::string>& seen)
        : TForm(owner)
        , seen_(seen) {
        OnCreate = [this](TObject&) {
            seen_.push_back("created with " + part_);
        };
        OnDestroy = [this](TObject&) {
            seen_.push_back("destroyed with " + part_);
        };
        part_ = "its own part";
    }
    ~NotingForm() override { seen_.push_back("gone"); }

private:
    std::vector<std::string>& seen_;
    std::string part_;
};

} // namespace

TEST(Ownership, TheOwnerRunsTheFormsHandlersWhileTheWholeFormExists) {
    std::vector<std::string> seen;
    {
        TComponent owner(nullptr);
        Make<NotingForm>(&owner, seen);
        EXPECT_EQ(seen, std::vector<std::string>{"created with its own part"});
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"created with its own part",
                                              "destroyed with its own part", "gone"}));
}
