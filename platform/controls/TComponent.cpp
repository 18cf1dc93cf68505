#include "TComponent.h"

#include "platform/graphics/Exception.h"

#include <algorithm>

namespace {

// The owner Make is creating a component for on this thread, until that
// component's construction claims it.
thread_local TComponent* adoptingOwner = nullptr;

} // namespace

TComponent::Adoption::Adoption(TComponent* owner)
    : previous_(adoptingOwner) {
    if (owner == nullptr) {
        throw Exception("A component made by Make needs an owner");
    }
    adoptingOwner = owner;
}

TComponent::Adoption::~Adoption() {
    adoptingOwner = previous_;
}

TComponent::TComponent(TComponent* owner)
    : owner_(owner) {
    if (owner_ == nullptr) {
        return;
    }
    if (adoptingOwner != owner_) {
        throw Exception("A component with an owner must be created by Make");
    }
    adoptingOwner = nullptr;
    owner_->components_.emplace_back(this);
}

TComponent::~TComponent() {
    // Newest first, so children go before the containers they sit in.
    while (!components_.empty()) {
        auto last = std::move(components_.back());
        components_.pop_back();
        last->Destroying();
        last.reset();
    }
    // A component that goes while its owner still lists it (its constructor
    // failed part-way, or it was deleted early) leaves the list, so the owner
    // never destroys it again.
    if (owner_ != nullptr) {
        auto& siblings = owner_->components_;
        const auto listed = std::find_if(siblings.rbegin(), siblings.rend(),
                                         [this](const auto& c) { return c.get() == this; });
        if (listed != siblings.rend()) {
            static_cast<void>(listed->release());
            siblings.erase(std::next(listed).base());
        }
    }
}
