#include "engine/physics.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <cstring>
#include <map>

#include "engine/float_math.hpp"
#include "engine/world.hpp"

namespace sky {

namespace {

unsigned serialOf(b2Fixture* f) { return static_cast<unsigned>(f->GetUserData().pointer); }

// Equal to the bit: -0 is not 0 here, since Box2D's results may differ between them.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

struct Physics::Impl : b2ContactFilter, b2ContactListener {
    explicit Impl(Physics& p) : owner(p), world(b2Vec2(0, 0)) {
        world.SetContactFilter(this);
        world.SetContactListener(this);
        world.SetAllowSleeping(false);
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const ObjectData* oa = owner.world_.get(owner.ownerOf(serialOf(a)));
        const ObjectData* ob = owner.world_.get(owner.ownerOf(serialOf(b)));
        if (!oa || !ob || oa == ob) return false;
        return owner.touches(oa->layer, ob->layer);
    }

    void BeginContact(b2Contact* contact) override {
        began.push_back({serialOf(contact->GetFixtureA()), serialOf(contact->GetFixtureB())});
    }

    Physics& owner;
    b2World world;
    // Ordered by serial, so that bodies are moved and fixtures made in the order the colliders
    // were added: Box2D reports the contacts of a step in an order that follows it.
    std::map<unsigned, ObjectId> owners;
    std::map<unsigned, b2Body*> bodies;
    std::vector<ContactPair> began;
    bool refiltered = false;  // since the last step
};

Physics::Physics(World& world) : impl_(std::make_unique<Impl>(*this)), world_(world) { setAllLayersTouch(); }

Physics::~Physics() = default;

void Physics::setAllLayersTouch() { matrix_.fill(0xFFFFFFFFu); }

void Physics::setTouching(int a, int b, bool touching) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    const std::uint32_t bitB = 1u << b, bitA = 1u << a;
    if (touching) {
        matrix_[a] |= bitB;
        matrix_[b] |= bitA;
    } else {
        matrix_[a] &= ~bitB;
        matrix_[b] &= ~bitA;
    }
}

bool Physics::touches(int a, int b) const { return (matrix_[a & 31] >> (b & 31)) & 1u; }

ObjectId Physics::ownerOf(unsigned serial) const {
    auto it = impl_->owners.find(serial);
    return it == impl_->owners.end() ? ObjectId{} : it->second;
}

void Physics::addCollider(ObjectId owner, unsigned serial) {
    const ColliderData* data = nullptr;
    for (const auto& c : world_.require(owner).colliders)
        if (c.serial == serial) data = &c;
    if (!data) return;
    b2BodyDef def;
    def.type = data->dynamic ? b2_dynamicBody : b2_staticBody;
    def.gravityScale = 0;
    def.allowSleep = false;
    def.fixedRotation = true;
    def.userData.pointer = serial;
    b2Body* body = impl_->world.CreateBody(&def);
    impl_->owners[serial] = owner;
    impl_->bodies[serial] = body;
}

void Physics::removeCollider(unsigned serial) {
    auto it = impl_->bodies.find(serial);
    if (it == impl_->bodies.end()) return;
    impl_->world.DestroyBody(it->second);
    impl_->bodies.erase(it);
    impl_->owners.erase(serial);
}

void Physics::refilter(ObjectId owner) {
    const ObjectData* o = world_.get(owner);
    if (!o) return;
    for (const auto& c : o->colliders) {
        auto it = impl_->bodies.find(c.serial);
        if (it == impl_->bodies.end()) continue;
        for (b2Fixture* f = it->second->GetFixtureList(); f; f = f->GetNext()) {
            f->Refilter();
            impl_->refiltered = true;
        }
    }
}

const std::vector<ContactPair>& Physics::step() {
    impl_->began.clear();
    for (auto& [serial, body] : impl_->bodies) {
        const ObjectId id = impl_->owners[serial];
        ObjectData* o = world_.get(id);
        ColliderData* c = nullptr;
        if (o)
            for (auto& candidate : o->colliders)
                if (candidate.serial == serial) c = &candidate;
        const bool live = o && c && !c->removed && world_.activeInHierarchy(id);
        if (!live) {
            if (body->IsEnabled()) body->SetEnabled(false);
            continue;
        }
        const Affine m = world_.worldTransform(id);
        const float sx = fmath::hypot(m.a, m.b), sy = fmath::hypot(m.c, m.d);
        const Vec2 size{std::max(1e-4f, c->size.x * sx), std::max(1e-4f, c->size.y * sy)};
        bool reshaped = true;
        if (!body->GetFixtureList()) {
            b2PolygonShape box;
            box.SetAsBox(size.x / 2, size.y / 2);
            b2FixtureDef fixture;
            fixture.shape = &box;
            fixture.isSensor = true;
            fixture.density = 1;
            fixture.userData.pointer = serial;
            body->CreateFixture(&fixture);
            c->builtSize = size;
        } else if (size.x != c->builtSize.x || size.y != c->builtSize.y) {
            // Resize in place: a new fixture would end and begin every contact again.
            auto* box = static_cast<b2PolygonShape*>(body->GetFixtureList()->GetShape());
            box->SetAsBox(size.x / 2, size.y / 2);
            c->builtSize = size;
        } else {
            reshaped = false;
        }
        const Vec2 offset = m.applyVector(c->offset);
        const float angle = m.rotation * 3.14159265f / 180.0f;
        const b2Vec2 position(m.tx + offset.x, m.ty + offset.y);
        // Placing a body again exactly where it is changes nothing but Box2D's note to look for
        // new contacts, which only a placement, a new fixture, an enabled body or a refilter
        // can bring; the last is the one that sets no note of its own.
        const bool unmoved = !reshaped && !impl_->refiltered && body->IsEnabled() && sameBits(position.x, body->GetPosition().x) &&
                             sameBits(position.y, body->GetPosition().y) && sameBits(angle, body->GetAngle());
        if (!unmoved) body->SetTransform(position, angle);
        body->SetLinearVelocity(b2Vec2(0, 0));
        if (!body->IsEnabled()) body->SetEnabled(true);
        if (!body->IsAwake()) body->SetAwake(true);
    }
    // Nothing here moves by itself: each body has just been put where its object is, at rest,
    // and every fixture is a sensor. A step of no time finds and updates the contacts, which
    // is all that is wanted, and leaves out the solver, which does nothing for these bodies
    // but read the clock for its timings several times per body each frame.
    impl_->world.Step(0.0f, 1, 1);
    impl_->refiltered = false;
    return impl_->began;
}

void Physics::clear() {
    for (auto& [serial, body] : impl_->bodies) impl_->world.DestroyBody(body);
    impl_->bodies.clear();
    impl_->owners.clear();
}

}  // namespace sky
