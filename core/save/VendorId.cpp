/*
 * Answers the device's id from the save data, or derives it from the device identifier and keeps
 * it there. The random id is the fallback and leaves the save data untouched.
 */
#include "core/save/VendorId.h"

#include <chrono>
#include <random>

#include "core/save/SaveDataManager.h"
#include "core/save/buckets/BucketDevice.h"
#include "engine/codec/Digest.h"
#include "engine/platform/Device.h"

namespace ZBCore {

std::string VendorID(SaveDataManager& saveData, const Engine::Device& device) {
    std::string stored = saveData.GetString(BucketDevice::VENDOR_ID, "", "");
    if (!stored.empty()) return stored;
    if (!device.HasUniqueIdentifier()) return GetRandomVendorID(device);
    std::string id = Engine::Digest::HexUpper(Engine::Digest::Md5(device.UniqueIdentifier()));
    // This changes the bucket in memory only; the id reaches the preference store with the next
    // save.
    saveData.SetString(BucketDevice::VENDOR_ID, "", id);
    return id;
}

std::string GetRandomVendorID(const Engine::Device& device) {
    const auto epochMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    std::random_device entropy;
    std::mt19937_64 generator(entropy());
    const double random = std::uniform_real_distribution<double>(0.0, 1.0)(generator);
    char randomText[32];
    // Nine significant digits can round up, so 0.9999999999 becomes "1", which is why the
    // documented range includes 1.
    std::snprintf(randomText, sizeof(randomText), "%.9g", random);
    const std::string seed = std::to_string(epochMs) + randomText;
    return device.PackageIdentifier() + ":" + Engine::Digest::HexUpper(Engine::Digest::Md5(seed));
}

}  // namespace ZBCore
