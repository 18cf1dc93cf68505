#pragma once

#include <memory>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// A component belongs to its owner: created with `new T(owner, ...)`, it is
// destroyed by the owner, in the reverse order of creation. A component made
// without an owner belongs to whoever created it.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return owner_; }

private:
    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
};
