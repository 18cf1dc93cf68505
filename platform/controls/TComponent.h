#pragma once

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

class TComponent;

// Creates a component that belongs to owner (not null): the owner destroys
// it, in the reverse order of creation. The pointer returned only observes.
template <class T, class... Args> T* Make(TComponent* owner, Args&&... args);

// A component made with an owner belongs to it and comes from Make; one made
// without an owner belongs to whoever created it, on the stack or anywhere.
// Constructing a component with an owner any other way (on the stack, as a
// member, in a smart pointer) would destroy it twice, so it throws Exception.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

protected:
    // Make calls Created once the component's constructor, the most derived
    // one included, has finished. The owner calls Destroying just before it
    // destroys the component, which is then still whole.
    virtual void Created() {}
    virtual void Destroying() {}

private:
    template <class T, class... Args> friend T* Make(TComponent* owner, Args&&... args);

    // While alive, the next component constructed on this thread with owner
    // is the one Make is creating.
    class Adoption {
    public:
        explicit Adoption(TComponent* owner);
        ~Adoption();
        Adoption(const Adoption&) = delete;
        Adoption& operator=(const Adoption&) = delete;

    private:
        TComponent* previous_;
    };

    TComponent* owner_;
    std::vector<std::unique_ptr<TComponent>> components_;
};

template <class T, class... Args> T* Make(TComponent* owner, Args&&... args) {
    static_assert(std::is_base_of_v<TComponent, T>, "Make creates components");
    T* made = nullptr;
    {
        const TComponent::Adoption adoption(owner);
        made = new T(owner, std::forward<Args>(args)...);
    }
    static_cast<TComponent*>(made)->Created();
    return made;
}
