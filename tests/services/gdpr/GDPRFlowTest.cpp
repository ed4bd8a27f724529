// The consent flow as a table: where the player is, what the device and the backend
// hold, and for each the verdict and the consent calls sent.

#include <gtest/gtest.h>

#include "backend/documents/types/GDPRConsentRecord.h"
#include "backend/documents/types/Player.h"
#include "backend/events/ServerEvents.h"
#include "core/events/GDPREvents.h"
#include "core/events/GameSettingsEvents.h"
#include "core/save/buckets/BucketGDPR.h"
#include "core/shell/ZBLoadEvents.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/AdvertisingIdentifier.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/gdpr/GDPRInterface.h"
#include "services/gdpr/GDPRManager.h"
#include "services/gdpr/PopUpGDPR.h"
#include "tests/services/support/ServicesFixture.h"

namespace {

using ServicesTest::ConsentCall;
using ZBGDPR::GDPRManager;
using Record = ZBServer::Requests::GDPRConsentRecord;

constexpr const char* kTerms = "terms_v1";  // the shipped terms' version
// This spelling is the stored and sent id; the expected calls compare it letter by letter.
constexpr const char* kDevice = "device_constent";

// DE and FR are the regions where the player has to be asked. Tests that need other rules replace
// these settings before they start the manager.
constexpr const char* kSettings = R"({"gdpr": {"enabled": true, "allowNoConsent": true, "euCountries": ["DE", "FR"]}})";

// An answer with the time it was given, in the same unit as kNow. The time decides whether the
// device or the backend holds the newer answer.
struct Answer {
    bool agreed;
    std::int64_t time;
};
// Plain values that MakeRecord turns into one entry of the backend's consent record.
struct BackendElement {
    std::string consentID;
    std::string status;
    std::int64_t deviceTime;
};

// One row of the table. Input fields come first; the fields from canTrack on are what the test
// expects after the settings, the record and the closed loading screen.
struct FlowCase {
    const char* name;
    std::string region;
    std::string identifier;                             // the advertising identifier the device answers
    std::optional<Answer> terms;                        // the stored answer to the terms
    // If it matches what the identifier says, its time is kept and sent, as with 1000 in most
    // rows. If it differs, a new answer is stored with kNow, as in the row with the zeros.
    std::optional<Answer> device;                       // the stored device answer
    // No value and an empty list differ. With an empty list the backend is known to lack both
    // answers, so both are sent; with no value that comparison does not take place.
    std::optional<std::vector<BackendElement>> record;  // the backend's record; none: a new player
    bool canTrack;
    bool popUpDue;                     // shown when the loading screen closes
    // Compared in order. The leading device call goes out when the settings arrive, and what
    // follows comes from the comparison with the record. For a stored terms answer of 3000, a
    // differing backend entry from 2000 leads to a call, while one from 4000 does not.
    std::vector<ConsentCall> calls;    // after the settings and the record arrived
    // Used by the revoked row, where the stored agreement of 3000 becomes false with time 0.
    std::optional<Answer> termsAfter;  // what the bucket holds then (nothing: unchanged)
};

std::shared_ptr<const Record> MakeRecord(const std::vector<BackendElement>& elements) {
    auto record = std::make_shared<Record>();
    // The list is created even when there are no elements, so an empty record still counts as a
    // record that arrived.
    record->consents.emplace();
    for (const BackendElement& e : elements) {
        auto element = std::make_unique<Record::Element>();
        element->consentID = e.consentID;
        element->status = e.status;
        element->deviceTime = e.deviceTime;
        record->consents->push_back(std::move(element));
    }
    return record;
}

// The manager's clock stands still here. Stored times in the table run from 1000 to 4000, so a
// time of 5000 in a call means the answer was made during the test.
constexpr std::int64_t kNow = 5000;
const std::string kId = "6F1ED002-AB5D-42E3-9A1F-ABCDEF012345";
const std::string kZeros = "00000000-0000-0000-0000-000000000000";

// The device answer is stored at the first identifier answer (kNow) unless a case
// stores one that already matches.
const FlowCase kCases[] = {
    {"outside the list: can track, answered without a pop-up",
     "US",
     kId,
     {},
     {},
     std::vector<BackendElement>{},
     true,
     false,
     {{kDevice, "consented", kNow}, {kTerms, "refused", 0}, {kDevice, "consented", kNow}},
     {}},
    {"outside the list, lower case region",
     "us",
     kId,
     {},
     {},
     std::nullopt,
     true,
     false,
     {{kDevice, "consented", kNow}},
     {}},
    {"in the list, not answered: cannot track, the pop-up is due",
     "DE",
     kId,
     {},
     {},
     std::nullopt,
     false,
     true,
     {{kDevice, "consented", kNow}},
     {}},
    {"no region counts as in the list", "", kId, {}, {}, std::nullopt, false, true, {{kDevice, "consented", kNow}}, {}},
    {"in the list, agreed: can track",
     "FR",
     kId,
     Answer{true, 3000},
     Answer{true, 1000},
     std::nullopt,
     true,
     false,
     {{kDevice, "consented", 1000}},
     {}},
    {"in the list, declined: cannot track, not asked again",
     "DE",
     kId,
     Answer{false, 3000},
     Answer{true, 1000},
     std::nullopt,
     false,
     false,
     {{kDevice, "consented", 1000}},
     {}},
    {"agreed but the device limits tracking (zeros): cannot track",
     "DE",
     kZeros,
     Answer{true, 3000},
     Answer{true, 1000},
     std::nullopt,
     false,
     false,
     {{kDevice, "refused", kNow}},
     {}},
    {"the backend holds the same answers: nothing more is sent",
     "DE",
     kId,
     Answer{true, 3000},
     Answer{true, 1000},
     std::vector<BackendElement>{{kTerms, "consented", 3000}, {kDevice, "consented", 1000}},
     true,
     false,
     {{kDevice, "consented", 1000}},
     {}},
    {"the backend's record is older and differs: the device's answer is sent",
     "DE",
     kId,
     Answer{true, 3000},
     Answer{true, 1000},
     std::vector<BackendElement>{{kTerms, "refused", 2000}, {kDevice, "consented", 1000}},
     true,
     false,
     {{kDevice, "consented", 1000}, {kTerms, "consented", 3000}},
     {}},
    {"the backend's record is newer and differs: nothing is sent, the device keeps its answer",
     "DE",
     kId,
     Answer{true, 3000},
     Answer{true, 1000},
     std::vector<BackendElement>{{kTerms, "refused", 4000}, {kDevice, "consented", 1000}},
     true,
     false,
     {{kDevice, "consented", 1000}},
     {}},
    {"the backend lacks the terms answer: it is sent",
     "DE",
     kId,
     Answer{false, 3000},
     Answer{true, 1000},
     std::vector<BackendElement>{{kDevice, "consented", 1000}},
     false,
     false,
     {{kDevice, "consented", 1000}, {kTerms, "refused", 3000}},
     {}},
    {"revoked on the backend: the answer is cleared to false, not asked again",
     "DE",
     kId,
     Answer{true, 3000},
     Answer{true, 1000},
     std::vector<BackendElement>{{kTerms, "admin_revoked", 4000}, {kDevice, "consented", 1000}},
     false,
     false,
     {{kDevice, "consented", 1000}},
     Answer{false, 0}},
};

// Builds the consent service inside the services fixture and records the verdicts it announces. It
// is also the base of the pop-up tests, which run through TEST_F and therefore have no parameter:
// code shared with them must not call GetParam.
class GDPRFlowTest : public ServicesTest::ServicesFixture, public ::testing::WithParamInterface<FlowCase> {
protected:
    void SetUp() override {
        Start();
        m_settings.settings = ServicesTest::MakeSettings(kSettings);
        m_interface = &Create("GDPRInterface").AddComponent<ZBGDPR::GDPRInterface>();
        m_interface->m_gdprData = Engine::Resources::Load<ZBGDPR::GDPRData>("Configs/GDPRData");
        m_interface->m_prefabGDPR = Engine::Resources::LoadTemplate("Prefabs/Popups/PopUpGDPR");
        // Checked here so that a missing asset fails as such and not as a wrong verdict later.
        ASSERT_TRUE(m_interface->m_gdprData && m_interface->m_prefabGDPR);
        // Answers are stored under the terms' version. If the shipped version changes, kTerms has
        // to change with it, or the stored answers would belong to other terms.
        ASSERT_EQ(m_interface->m_gdprData->version, kTerms);
        // Subscribed before any manager exists, so a verdict given during its start is recorded
        // too.
        m_onVerdict = ZBGDPR::GDPREvents::GDPRCanTrackEvent.Add(this, &GDPRFlowTest::OnVerdict);
        m_onDelayed = ZBGDPR::GDPREvents::DelayedGDPRCanTrackEvent.Add(this, &GDPRFlowTest::OnDelayed);
    }
    void TearDown() override {
        // The manager goes before the fixture's world, because its platform holds a pointer to the
        // identifier service of that world.
        m_manager.reset();
        ServicesTest::ServicesFixture::TearDown();
    }

    // Writes the two values of an answer under the consent's own id. Call it before StartManager,
    // so that the manager finds the answer as if an earlier run had left it.
    void Store(const char* consentID, const Answer& answer) {
        Core().SetBool(std::string(ZBCore::BucketGDPR::AGREED), answer.agreed, consentID);
        Core().SetLong(std::string(ZBCore::BucketGDPR::TIME_AGREED), answer.time, consentID);
    }
    std::optional<Answer> Stored(const char* consentID) {
        const std::string agreed(ZBCore::BucketGDPR::AGREED);
        // The fallback of -1 tells an answer that was never stored from a stored false, which
        // GetBool alone could not do.
        if (Core().GetInt(agreed, -1, consentID) == -1) return std::nullopt;
        return Answer{Core().GetBool(agreed, false, consentID),
                      Core().GetLong(std::string(ZBCore::BucketGDPR::TIME_AGREED), -1, consentID)};
    }

    // Starts the manager for a device in `region` answering `identifier`, and lets
    // the identifier's answer arrive.
    void StartManager(const std::string& region, const std::optional<std::string>& identifier) {
        Engine::AdvertisingIdentifier& ads = Engine::AdvertisingIdentifier::Of(GetWorld());
        // Without an identifier no answer is set, which stands for a device that has no such
        // service.
        if (identifier) ads.SetAnswer(*identifier, true);
        GDPRManager::Platform platform;
        platform.region = [region] { return region; };
        platform.advertisingIdentifier = &ads;
        platform.clock = [] { return kNow; };
        // The old manager is destroyed before its successor is built. A test can thus call this
        // twice to play a later run: the stored answers stay, the manager's own state does not.
        m_manager.reset();
        FillGroups();
        m_manager = std::make_unique<GDPRManager>(std::move(platform));
        m_manager->Initialise(m_interface);
        // The tests ask their questions through Zezarude, so it has to point to the new manager.
        ZBCore::Zezarude::Instance().InitialiseGDPRZezarude(m_manager.get());
        Step(2);
    }

    // Looked up anew on each call, so it gives null once the pop-up is gone. A pointer kept from
    // an earlier call must not be used after the pop-up closed.
    ZBGDPR::PopUpGDPR* PopUp() { return GetWorld().FindObjectOfType<ZBGDPR::PopUpGDPR>(); }

    void OnVerdict(bool canTrack) { m_verdicts.push_back(canTrack); }
    void OnDelayed(bool canTrack) { m_delayed.push_back(canTrack); }

    ZBGDPR::GDPRInterface* m_interface = nullptr;
    std::unique_ptr<GDPRManager> m_manager;
    std::vector<bool> m_verdicts;
    std::vector<bool> m_delayed;
    Engine::Subscription m_onVerdict;
    Engine::Subscription m_onDelayed;
};

TEST_P(GDPRFlowTest, VerdictAndCalls) {
    const FlowCase& c = GetParam();
    // Stored answers have to be there before the manager starts, since it reacts to the identifier
    // during the start.
    if (c.terms) Store(kTerms, *c.terms);
    if (c.device) Store(kDevice, *c.device);
    StartManager(c.region, c.identifier);

    // The settings come before the record, as the expected order of calls assumes. The loading
    // screen closes last, because that is the moment the pop-up may appear.
    ZBGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    if (c.record) ZBCore::Zezarude::GDPR()->SetConsentRecord(MakeRecord(*c.record));
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    Step();

    EXPECT_EQ(ZBCore::Zezarude::GDPR()->CanTrack(), c.canTrack);
    ASSERT_FALSE(m_verdicts.empty());
    // More than one verdict may have been announced on the way; the last one counts.
    EXPECT_EQ(m_verdicts.back(), c.canTrack);
    EXPECT_EQ(PopUp() != nullptr, c.popUpDue);
    // Not having to ask counts as answered: in the rows outside the list nothing is stored for the
    // terms, yet this is true.
    EXPECT_EQ(ZBCore::Zezarude::GDPR()->HasAnsweredGDPR(), !c.popUpDue);
    // Compares the whole sequence, so a repeated, missing or reordered call fails the row.
    EXPECT_EQ(m_server.ConsentCalls(), c.calls);
    if (c.termsAfter) {
        const std::optional<Answer> after = Stored(kTerms);
        ASSERT_TRUE(after);
        EXPECT_EQ(after->agreed, c.termsAfter->agreed);
        EXPECT_EQ(after->time, c.termsAfter->time);
    }
    // The late listeners hear the same verdict two seconds later.
    StepSeconds(GDPRManager::DELAYED_EVENT_SECONDS + 0.1);
    ASSERT_FALSE(m_delayed.empty());
    // Checked against the same expectation as the immediate verdict, since late listeners must not
    // end up with a different answer.
    EXPECT_EQ(m_delayed.back(), c.canTrack);
}

INSTANTIATE_TEST_SUITE_P(Cases, GDPRFlowTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FlowCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // row's descriptive name cannot be used. The number is the row's
                             // place in kCases and shifts when a row is inserted before it.
                             return "case" + std::to_string(info.index);
                         });

// The pop-up's own paths: the answer it stores and sends, and what it shows.
class GDPRPopUpTest : public GDPRFlowTest {};

TEST_F(GDPRPopUpTest, AgreeNeedsTheTickThenStoresSendsAndShowsHowToRevoke) {
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    ZBGDPR::PopUpGDPR* popUp = PopUp();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(popUp->m_ok && popUp->m_noThanks);
    EXPECT_TRUE(popUp->m_noThanks->ActiveSelf()) << "allowNoConsent shows the decline button";
    EXPECT_EQ(popUp->LinkTexts().size(), 2u);

    EXPECT_FALSE(popUp->m_ok->IsInteractable());
    // Calls the handler directly, past the disabled button, to show that the handler checks the
    // tick itself.
    popUp->OnAgreePressed(true);  // not ticked yet: nothing happens
    EXPECT_FALSE(Stored(kTerms));

    popUp->OnTickPressed();
    EXPECT_TRUE(popUp->m_ok->IsInteractable());
    // Goes through the button this time, which also proves that it is wired to the agree handler.
    popUp->m_ok->Click();
    const std::optional<Answer> stored = Stored(kTerms);
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->agreed);
    const std::vector<ConsentCall> calls = m_server.ConsentCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().consentID, kTerms);
    EXPECT_EQ(calls.back().status, "consented");
    // The call must carry the stored time, because later comparisons with the backend go by it.
    EXPECT_EQ(calls.back().deviceTime, stored->time);
    EXPECT_EQ(popUp->CloseType(), ZBGDPR::PopUpGDPR::CLOSE_AGREE);
    // After agreeing, the pop-up swaps its question for the text on how to revoke instead of
    // closing.
    EXPECT_TRUE(popUp->m_revokeGroup->ActiveSelf());
    EXPECT_FALSE(popUp->m_acceptGroup->ActiveSelf());
    EXPECT_NE(popUp->m_body->GetText().find("consent"), std::string::npos) << popUp->m_body->GetText();

    // It stays until closed; then the verdict turns to can-track.
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->CanTrack());
    // The answer was stored at the click, but the verdict changes only when the player closes the
    // pop-up.
    popUp->OnClosedPopUpPressed();
    // Gives the pop-up time to close before it is looked up again.
    StepSeconds(0.5);
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->CanTrack());
}

TEST_F(GDPRPopUpTest, DeclineStoresFalseAndTheNextRunDoesNotAsk) {
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    ASSERT_NE(PopUp(), nullptr);
    // Declining closes the pop-up without a further press, unlike agreeing.
    PopUp()->OnNoThanksPressed();
    StepSeconds(0.5);
    EXPECT_EQ(PopUp(), nullptr);
    ASSERT_TRUE(Stored(kTerms));
    // A stored false is an answer, different from no answer. This is what keeps the next run from
    // asking.
    EXPECT_FALSE(Stored(kTerms)->agreed);
    EXPECT_EQ(m_server.ConsentCalls().back().status, "refused");
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->CanTrack());

    StartManager("DE", kId);  // a later run
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->HasAnsweredGDPR());
}

TEST_F(GDPRPopUpTest, LinkOpensItsPage) {
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    ASSERT_NE(PopUp(), nullptr);
    const std::vector<Engine::Text*> links = PopUp()->LinkTexts();
    ASSERT_EQ(links.size(), 2u);
    // The button sits on the same object as the link's text. The second link is used, so opening
    // the first page regardless would fail.
    links[1]->GetGameObject().GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(Engine::UrlOpener::Of(GetWorld()).LastOpened(), m_interface->m_gdprData->bodyLinks[1].link);
}

TEST_F(GDPRPopUpTest, NoDeclineWithoutAllowNoConsentAndShownOncePerRun) {
    // Replaces the settings from SetUp before the manager starts, so it never sees the ones that
    // allow declining.
    m_settings.settings = ServicesTest::MakeSettings(R"({"gdpr": {"enabled": true, "allowNoConsent": false}})");
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_FALSE(PopUp()->m_noThanks->ActiveSelf());
    // The footer goes together with the decline button.
    EXPECT_FALSE(PopUp()->m_footer->GetGameObject().ActiveSelf());
    // Closes without an answer, so the missing second pop-up below cannot be explained by a stored
    // one.
    PopUp()->Close();
    StepSeconds(0.5);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    EXPECT_EQ(PopUp(), nullptr) << "once per run, answered or not";
}

TEST_F(GDPRPopUpTest, DisabledConsentIsNeverGivenAndNeverAsked) {
    m_settings.settings = ServicesTest::MakeSettings(R"({"gdpr": {"enabled": false}})");
    // An agreement is stored on purpose: with consent disabled it must not count.
    Store(kTerms, {true, 3000});
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->HasGivenConsent());
}

TEST_F(GDPRPopUpTest, NoIdentifierServiceDoesNotLimitTracking) {
    Store(kTerms, {true, 3000});
    StartManager("DE", std::nullopt);  // the desktop: "no identifier"
    // A missing identifier is not read as the player limiting tracking, so the stored agreement is
    // enough for the verdict.
    EXPECT_TRUE(m_manager->TrackingEnabled());
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->CanTrack());
    // An anonymous id of 32 characters is available even without the device's own identifier.
    EXPECT_EQ(m_manager->GetAnonIDFA().size(), 32u);
}

TEST_F(GDPRPopUpTest, ANewPlayerGetsBothAnswersOnceTheSettingsArrive) {
    Store(kTerms, {true, 3000});  // agreed before the player existed (offline)
    Store(kDevice, {true, 1000});
    StartManager("DE", kId);
    ZBServer::Events::ServerEvents::SendNewPlayerEvent(std::make_shared<ZBServer::Requests::Player>());
    // The player event came first and had to be held back, and the device answer waits for the
    // settings as well.
    EXPECT_TRUE(m_server.ConsentCalls().empty()) << "reconciled only once settings are in";
    ZBGameSettings::GameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // The settings release the device answer first. The held comparison for the new player then
    // sends both answers, which is why the device call appears twice with the same time.
    const std::vector<ConsentCall> expected = {
        {kDevice, "consented", 1000}, {kTerms, "consented", 3000}, {kDevice, "consented", 1000}};
    EXPECT_EQ(m_server.ConsentCalls(), expected);
}

TEST_F(GDPRPopUpTest, WithoutTermsOrTemplateNothingShowsAndTheGapIsLogged) {
    Engine::LogCapture log;
    // Removing the terms shows that two questions differ: with nothing to agree to, consent counts
    // as given, yet the player has not answered.
    m_interface->m_gdprData.reset();
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(ZBCore::Zezarude::GDPR()->HasGivenConsent()) << "no terms to agree to";
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->HasAnsweredGDPR());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "names no terms"));

    // The terms are back and the template is taken away instead, so the second start fails for the
    // other reason and is logged as an error rather than a warning.
    m_interface->m_gdprData = Engine::Resources::Load<ZBGDPR::GDPRData>("Configs/GDPRData");
    m_interface->m_prefabGDPR = {};
    StartManager("DE", kId);
    ZBCore::ZBLoadEvents::SendLoadScreenClosedEvent();
    EXPECT_EQ(PopUp(), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no pop-up template"));
}

TEST_F(GDPRPopUpTest, WithoutTheServiceTheGroupAnswersDefaults) {
    // With no manager behind it, the group answers false to each question, so callers need no
    // check of their own.
    ZBCore::Zezarude::Instance().InitialiseGDPRZezarude(nullptr);
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->CanTrack());
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->HasGivenConsent());
    EXPECT_FALSE(ZBCore::Zezarude::GDPR()->HasAnsweredGDPR());
    // Nothing is expected of this call except that it returns without a manager and without a
    // record.
    ZBCore::Zezarude::GDPR()->SetConsentRecord(nullptr);
}

}  // namespace
