// What the settings need of the Metal drawing layer: whether the machine has a Metal device.
#pragma once

class IMetalDeviceProbe {
public:
    virtual ~IMetalDeviceProbe() = default;
    // Never raises on a machine without a device; once a device was found it keeps answering true.
    virtual bool HasMetalDevice() = 0;
};
