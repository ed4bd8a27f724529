/*
 * Checks where the vendor id comes from: the id kept in the save, else the upper-case MD5 digest
 * of the device id, which is then stored, else a fresh id that is not stored.
 */
#include <gtest/gtest.h>

#include "core/save/VendorId.h"
#include "core/save/buckets/BucketDevice.h"
#include "engine/platform/Device.h"
#include "tests/core/save/SaveTestBuckets.h"

namespace {

// The id n/a counts as having no device id; the package identifier becomes the prefix of generated
// ids.
Engine::Device DeviceWithId(std::string id) {
    return Engine::Device(
        Engine::DeviceFacts{.uniqueIdentifier = std::move(id), .packageIdentifier = "com.example.app"});
}

TEST(VendorId, StoredIdWinsElseTheDeviceIdDigestIsStored) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    // MD5("abc"), upper-case.
    EXPECT_EQ(ZBCore::VendorID(*save, DeviceWithId("abc")), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(save->GetString(ZBCore::BucketDevice::VENDOR_ID, "", ""), "900150983CD24FB0D6963F7D28E17F72");
    // Once stored, another device id changes nothing.
    EXPECT_EQ(ZBCore::VendorID(*save, DeviceWithId("other")), "900150983CD24FB0D6963F7D28E17F72");
    // A missing device id does not matter either once an id is stored.
    EXPECT_EQ(ZBCore::VendorID(*save, DeviceWithId("n/a")), "900150983CD24FB0D6963F7D28E17F72");
}

TEST(VendorId, WithoutADeviceIdEachCallGivesANewUnstoredId) {
    SaveTest::Fixture fixture;
    auto save = fixture.Make();
    const Engine::Device device = DeviceWithId("n/a");
    const std::string first = ZBCore::VendorID(*save, device);
    const std::string second = ZBCore::VendorID(*save, device);
    EXPECT_NE(first, second);
    for (const std::string& id : {first, second}) {
        // The prefix has 16 characters and 32 hex digits follow, so 48 in all.
        ASSERT_EQ(id.size(), std::string("com.example.app:").size() + 32) << id;
        EXPECT_EQ(id.substr(0, 16), "com.example.app:");
        EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF", 16), std::string::npos) << id;
    }
    // Nothing was stored, which is why the second call could not return the first id.
    EXPECT_EQ(save->GetString(ZBCore::BucketDevice::VENDOR_ID, "", ""), "");
}

}  // namespace
