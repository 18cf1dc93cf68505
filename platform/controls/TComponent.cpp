#include "TComponent.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner)
    : owner_(owner) {
    if (owner_ != nullptr) {
        owner_->components_.emplace_back(this);
    }
}

TComponent::~TComponent() {
    // Newest first, so children go before the containers they sit in.
    while (!components_.empty()) {
        auto last = std::move(components_.back());
        components_.pop_back();
        last.reset();
    }
    // A component that goes while its owner still lists it (its constructor
    // failed part-way) leaves the list, so the owner never destroys it again.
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
