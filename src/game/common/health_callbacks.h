// The health interface that soldier-kit shooters talk to: the player's health
// and the kit soldier's health both answer it, so a kit bullet can hurt either
// without knowing which one it hit.
#pragma once

class IHealthCallbacks {
public:
    virtual ~IHealthCallbacks() = default;
    // The property Health.
    virtual int Health() const = 0;
    virtual void set_Health(int value) = 0;
    // The property MaxHealth.
    virtual int MaxHealth() const = 0;
    virtual void set_MaxHealth(int value) = 0;
    virtual bool IsAlive() const = 0;
    virtual void TakeDamage(int amount) = 0;
};
