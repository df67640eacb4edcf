#pragma once
// What a component implements to hear of trigger events on its object. The physics system calls
// every active and enabled component of both objects that implements it, with the other
// object's collider, once per event; a method it does not override is ignored.
//   2-D (Box2D sensors): enter when two colliders, one of them a trigger, begin to overlap, exit
//   when they stop (or one goes away while the other stays).
//   3-D (Bullet ghost objects): enter in the frame they begin to overlap, stay in every later
//   frame they still do, exit when they stop.
namespace Engine {

class Collider;
class Collider2D;

class ITriggerHandler {
public:
    virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

protected:
    ~ITriggerHandler() = default;
};

}  // namespace Engine
