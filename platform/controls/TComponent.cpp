#include "TComponent.h"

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
}
