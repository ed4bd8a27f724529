#pragma once
// The vendor id: a stable id of this device for the backend, kept in the device
// bucket under "vendor_id".

#include <string>

namespace Engine {
class Device;
}

namespace ZBCore {

class SaveDataManager;

// The stored id when there is one; else the MD5 text (32 upper-case hex digits) of
// the device identifier, which is stored; without a device identifier a random id
// (GetRandomVendorID) that is not stored, so each call answers a new one.
std::string VendorID(SaveDataManager& saveData, const Engine::Device& device);
// The package identifier, ":" and the MD5 text of the epoch milliseconds followed
// by a random number in [0, 1].
std::string GetRandomVendorID(const Engine::Device& device);

}  // namespace ZBCore
