#pragma once
// The seam for the long-lived objects the main frame owns whose subsystems the program does
// not have yet (ARPA targets, shape, GPX and KML files, sea areas...). Each
// such member is an IFrameObject made by MakePendingFrameObject, a do-nothing object that only
// knows its name, declared at its place in the frame's member order. The issue that builds a
// subsystem replaces the member with the real object at the same place, so the order in which
// members are made (and one member's constructor may read another's settings) stays.

#include <memory>
#include <string>

class IFrameObject {
public:
    virtual ~IFrameObject() = default;
    virtual const std::string& Name() const = 0;
    // Saves what the object keeps between runs; called by the frame when it closes.
    virtual void SaveSettings() {}
};

// The do-nothing object.
class CDoNothingFrameObject final : public IFrameObject {
public:
    explicit CDoNothingFrameObject(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const override { return name_; }

private:
    std::string name_;
};

inline std::unique_ptr<IFrameObject> MakePendingFrameObject(std::string name)
{
    return std::make_unique<CDoNothingFrameObject>(std::move(name));
}
