/*
 * Gives the text keys names the compiler can check and lists them for code that has to walk them
 * all. Using a constant instead of retyping its string turns a misspelling into a compile error.
 * TEXT_KEYS repeats the constants in the order of their declaration, and GROUP_KEYS holds the one
 * name that stands for a group. A new text key needs three edits: the constant, its entry in
 * TEXT_KEYS and the array's size. At size 157 a 158th entry does not compile, while a size raised
 * without an entry leaves an empty view at the end.
 */
#pragma once
// Every text key the core and the game look up, one constant per key, named after it
// with "." as "_". Content keys (UITextLookup fields, question and job columns) are
// checked against the language files by the tests, not listed here.

#include <array>
#include <string_view>

namespace ZBLocalisation {

// A holder of constants without state. Static constexpr members are implicitly inline, so the
// header can be included in many source files without a definition in one of them. Each view
// points at a string literal, which lives as long as the program, so copies of a view may be kept.
// A text key's identifier has its single underscore where the key has its dot:
// GDPROneTap_SupportButton is "GDPROneTap.SupportButton". The part before the dot is needed to
// tell keys apart, since endings such as Title and Okay come back in several groups.
struct LocalisationKeys {
    // The core's keys.
    static constexpr std::string_view Android_Okay = "Android.Okay";
    // Android and Apple are part of the key, not a platform switch: both groups are compiled and
    // listed in TEXT_KEYS on every platform.
    static constexpr std::string_view Android_StoragePermissionTitle = "Android.StoragePermissionTitle";
    // In this group the part after the dot is the name of an entry in an Apple application's
    // Info.plist. Keep the spelling, capitals included: a constant renamed for style would no
    // longer match the entry it is named after.
    static constexpr std::string_view Apple_CFBundleDisplayName = "Apple.CFBundleDisplayName";
    static constexpr std::string_view Apple_CFBundleName = "Apple.CFBundleName";
    static constexpr std::string_view Apple_NSCalendarsUsageDescription = "Apple.NSCalendarsUsageDescription";
    // iOS words the permission for location at all times and the one for location while the
    // application is in use separately, so this key and the next are two texts and not variants of
    // one.
    static constexpr std::string_view Apple_NSLocationAlwaysUsageDescription = "Apple.NSLocationAlwaysUsageDescription";
    static constexpr std::string_view Apple_NSLocationWhenInUseUsageDescription =
        "Apple.NSLocationWhenInUseUsageDescription";
    static constexpr std::string_view Apple_NSPhotoLibraryUsageDescription = "Apple.NSPhotoLibraryUsageDescription";
    static constexpr std::string_view Cosmetic_MissOut = "Cosmetic.MissOut";
    static constexpr std::string_view CrossPromotion_PlayNow = "CrossPromotion.PlayNow";
    // The same three endings exist under SettingsScreen further down. Feedback_EmailBody and
    // SettingsScreen_EmailBody are different keys, each looked up on its own, so check both when
    // the wording or the recipient changes.
    static constexpr std::string_view Feedback_EmailBody = "Feedback.EmailBody";
    static constexpr std::string_view Feedback_EmailRecipient = "Feedback.EmailRecipient";
    static constexpr std::string_view Feedback_EmailSubject = "Feedback.EmailSubject";
    static constexpr std::string_view ForceUpgrade_Body = "ForceUpgrade.Body";
    static constexpr std::string_view ForceUpgrade_Button = "ForceUpgrade.Button";
    static constexpr std::string_view ForceUpgrade_Title = "ForceUpgrade.Title";
    // Five keys of this group have a partner ending in Alt: AndroidRevokeConsent, Body, IAgree,
    // IosRevokeConsent and Title. Nothing here chooses between the two; the code that looks the
    // text up does. The other keys have no such partner, so adding "Alt" to a name by rule, as in
    // "GDPR.FooterAlt", gives a key that is not in the list.
    static constexpr std::string_view GDPR_AndroidRevokeConsent = "GDPR.AndroidRevokeConsent";
    static constexpr std::string_view GDPR_AndroidRevokeConsentAlt = "GDPR.AndroidRevokeConsentAlt";
    static constexpr std::string_view GDPR_Body = "GDPR.Body";
    static constexpr std::string_view GDPR_BodyAlt = "GDPR.BodyAlt";
    static constexpr std::string_view GDPR_Footer = "GDPR.Footer";
    static constexpr std::string_view GDPR_IAgree = "GDPR.IAgree";
    static constexpr std::string_view GDPR_IAgreeAlt = "GDPR.IAgreeAlt";
    static constexpr std::string_view GDPR_IosRevokeConsent = "GDPR.IosRevokeConsent";
    static constexpr std::string_view GDPR_IosRevokeConsentAlt = "GDPR.IosRevokeConsentAlt";
    static constexpr std::string_view GDPR_LearnMoreTickBox = "GDPR.LearnMoreTickBox";
    static constexpr std::string_view GDPR_Link = "GDPR.Link";
    static constexpr std::string_view GDPR_NoThanks = "GDPR.NoThanks";
    // Spelt OK here, but Okay in the Android, PopUpForceConnection and PopupNoConnection groups.
    static constexpr std::string_view GDPR_OK = "GDPR.OK";
    // From here to OneTapTitle, OneTap stands after the dot, so these keys belong to the GDPR
    // group. The GDPROneTap group below has it before the dot. The two are easily mixed up:
    // "GDPR.OneTapTitle" is a key, "GDPROneTap.Title" is not.
    static constexpr std::string_view GDPR_OneTapConfirm = "GDPR.OneTapConfirm";
    static constexpr std::string_view GDPR_OneTapDesc = "GDPR.OneTapDesc";
    static constexpr std::string_view GDPR_OneTapGDPRToggleDesc = "GDPR.OneTapGDPRToggleDesc";
    static constexpr std::string_view GDPR_OneTapLearnMore = "GDPR.OneTapLearnMore";
    static constexpr std::string_view GDPR_OneTapLearnMoreTitle = "GDPR.OneTapLearnMoreTitle";
    static constexpr std::string_view GDPR_OneTapLetsGoButton = "GDPR.OneTapLetsGoButton";
    // The item numbers run 1, 2, 4, 5. Code that fills the list should name the constants; a loop
    // building names from 1 to 5 would ask for an item 3 that has no key here.
    static constexpr std::string_view GDPR_OneTapListItem1 = "GDPR.OneTapListItem1";
    static constexpr std::string_view GDPR_OneTapListItem2 = "GDPR.OneTapListItem2";
    static constexpr std::string_view GDPR_OneTapListItem4 = "GDPR.OneTapListItem4";
    static constexpr std::string_view GDPR_OneTapListItem5 = "GDPR.OneTapListItem5";
    static constexpr std::string_view GDPR_OneTapMainBody1 = "GDPR.OneTapMainBody1";
    static constexpr std::string_view GDPR_OneTapMainBody2 = "GDPR.OneTapMainBody2";
    static constexpr std::string_view GDPR_OneTapNotAgreeDesc = "GDPR.OneTapNotAgreeDesc";
    static constexpr std::string_view GDPR_OneTapPolicyToggleDesc = "GDPR.OneTapPolicyToggleDesc";
    static constexpr std::string_view GDPR_OneTapTitle = "GDPR.OneTapTitle";
    static constexpr std::string_view GDPR_PrivacyConfirm = "GDPR.PrivacyConfirm";
    static constexpr std::string_view GDPR_PrivacyTickBox = "GDPR.PrivacyTickBox";
    static constexpr std::string_view GDPR_SelectAcceptCheck = "GDPR.SelectAcceptCheck";
    static constexpr std::string_view GDPR_Title = "GDPR.Title";
    static constexpr std::string_view GDPR_TitleAlt = "GDPR.TitleAlt";
    // Start of a group of its own. This key and AreYouSureUnderstand carry no stage number, while
    // the keys between them come once for each stage.
    static constexpr std::string_view GDPROneTap_AreYouSureFixSettingsButton = "GDPROneTap.AreYouSureFixSettingsButton";
    // Stage1 and Stage2 have the same five endings: ChangeAnyTime, Desc, ListItem1, ListItem2 and
    // Title. A stage is therefore a full set of keys, and an ending added to one stage does not
    // exist for the other until it is declared there too.
    static constexpr std::string_view GDPROneTap_AreYouSureStage1ChangeAnyTime =
        "GDPROneTap.AreYouSureStage1ChangeAnyTime";
    static constexpr std::string_view GDPROneTap_AreYouSureStage1Desc = "GDPROneTap.AreYouSureStage1Desc";
    static constexpr std::string_view GDPROneTap_AreYouSureStage1ListItem1 = "GDPROneTap.AreYouSureStage1ListItem1";
    static constexpr std::string_view GDPROneTap_AreYouSureStage1ListItem2 = "GDPROneTap.AreYouSureStage1ListItem2";
    static constexpr std::string_view GDPROneTap_AreYouSureStage1Title = "GDPROneTap.AreYouSureStage1Title";
    static constexpr std::string_view GDPROneTap_AreYouSureStage2ChangeAnyTime =
        "GDPROneTap.AreYouSureStage2ChangeAnyTime";
    static constexpr std::string_view GDPROneTap_AreYouSureStage2Desc = "GDPROneTap.AreYouSureStage2Desc";
    static constexpr std::string_view GDPROneTap_AreYouSureStage2ListItem1 = "GDPROneTap.AreYouSureStage2ListItem1";
    static constexpr std::string_view GDPROneTap_AreYouSureStage2ListItem2 = "GDPROneTap.AreYouSureStage2ListItem2";
    static constexpr std::string_view GDPROneTap_AreYouSureStage2Title = "GDPROneTap.AreYouSureStage2Title";
    static constexpr std::string_view GDPROneTap_AreYouSureUnderstand = "GDPROneTap.AreYouSureUnderstand";
    // The four InfoSettings keys after this one share its stem; PrivacySettingsButton, further
    // down, does not belong to them although InfoSettingsPrivacyPolicy sounds close to it.
    static constexpr std::string_view GDPROneTap_InfoSettingsBackButton = "GDPROneTap.InfoSettingsBackButton";
    static constexpr std::string_view GDPROneTap_InfoSettingsPrivacyPolicy = "GDPROneTap.InfoSettingsPrivacyPolicy";
    static constexpr std::string_view GDPROneTap_InfoSettingsSaveButton = "GDPROneTap.InfoSettingsSaveButton";
    static constexpr std::string_view GDPROneTap_InfoSettingsTitle = "GDPROneTap.InfoSettingsTitle";
    static constexpr std::string_view GDPROneTap_InfoSettingsToggle = "GDPROneTap.InfoSettingsToggle";
    static constexpr std::string_view GDPROneTap_PrivacySettingsButton = "GDPROneTap.PrivacySettingsButton";
    static constexpr std::string_view GDPROneTap_SupportButton = "GDPROneTap.SupportButton";
    // The third group whose name begins with GDPR. To pick one group by its prefix, include the
    // dot: "GDPR." matches the GDPR group alone, whereas "GDPR" also matches GDPROneTap and
    // GDPRReminder.
    static constexpr std::string_view GDPRReminder_PrivacyButton = "GDPRReminder.PrivacyButton";
    static constexpr std::string_view GDPRReminder_Title = "GDPRReminder.Title";
    static constexpr std::string_view Generic_CollectButton = "Generic.CollectButton";
    static constexpr std::string_view Generic_DoubleButton = "Generic.DoubleButton";
    // Apart from the two bundle names in the Apple group: three keys in all, so a change of the
    // game's name means looking at the text behind each.
    static constexpr std::string_view Generic_GameName = "Generic.GameName";
    static constexpr std::string_view Generic_TripleButton = "Generic.TripleButton";
    // The dot matters for this prefix too: "IDFA" without it also matches IDFAstrings, which is a
    // group name and has no text to show.
    static constexpr std::string_view IDFA_Accept = "IDFA.Accept";
    static constexpr std::string_view IDFA_Description = "IDFA.Description";
    static constexpr std::string_view IDFA_DisallowTracking = "IDFA.DisallowTracking";
    static constexpr std::string_view IDFA_DontAllowButton = "IDFA.DontAllowButton";
    // Another Info.plist entry name after the dot, kept in this group and not under Apple. Code
    // that collects such entries by the "Apple." prefix would pass it by.
    static constexpr std::string_view IDFA_NSUserTrackingUsageDescription = "IDFA.NSUserTrackingUsageDescription";
    static constexpr std::string_view IDFA_Title = "IDFA.Title";
    // A group name, not a text.
    static constexpr std::string_view IDFAstrings = "IDFAstrings";
    // The 27 job keys fill places 80 to 106 of TEXT_KEYS, counted from 0. They stand in
    // alphabetical order, which says nothing about rank or progress in the game. Do not work out a
    // job from its place: a key added to an earlier group moves them all, so with one more GDPR
    // key this one would be at 81.
    static constexpr std::string_view Jobs_AsylumInmate = "Jobs.AsylumInmate";
    static constexpr std::string_view Jobs_Baby = "Jobs.Baby";
    static constexpr std::string_view Jobs_Barista = "Jobs.Barista";
    static constexpr std::string_view Jobs_BasementLoser = "Jobs.BasementLoser";
    static constexpr std::string_view Jobs_Billionaire = "Jobs.Billionaire";
    static constexpr std::string_view Jobs_BoringKid = "Jobs.BoringKid";
    static constexpr std::string_view Jobs_BoringOldMan = "Jobs.BoringOldMan";
    static constexpr std::string_view Jobs_CollegeDropout = "Jobs.CollegeDropout";
    static constexpr std::string_view Jobs_CollegeStudent = "Jobs.CollegeStudent";
    static constexpr std::string_view Jobs_CrazyOldMan = "Jobs.CrazyOldMan";
    static constexpr std::string_view Jobs_Doctor = "Jobs.Doctor";
    static constexpr std::string_view Jobs_Gangster = "Jobs.Gangster";
    static constexpr std::string_view Jobs_HappyRetiree = "Jobs.HappyRetiree";
    static constexpr std::string_view Jobs_Inventor = "Jobs.Inventor";
    static constexpr std::string_view Jobs_MafiaBoss = "Jobs.MafiaBoss";
    static constexpr std::string_view Jobs_Nerd = "Jobs.Nerd";
    static constexpr std::string_view Jobs_OfficeWorker = "Jobs.OfficeWorker";
    static constexpr std::string_view Jobs_Parolee = "Jobs.Parolee";
    static constexpr std::string_view Jobs_Philanthropist = "Jobs.Philanthropist";
    static constexpr std::string_view Jobs_PoliceOfficer = "Jobs.PoliceOfficer";
    static constexpr std::string_view Jobs_Prisoner = "Jobs.Prisoner";
    static constexpr std::string_view Jobs_Psychopath = "Jobs.Psychopath";
    static constexpr std::string_view Jobs_ScamArtist = "Jobs.ScamArtist";
    static constexpr std::string_view Jobs_SmartKid = "Jobs.SmartKid";
    static constexpr std::string_view Jobs_Thug = "Jobs.Thug";
    static constexpr std::string_view Jobs_TroubledKid = "Jobs.TroubledKid";
    static constexpr std::string_view Jobs_YoungScientist = "Jobs.YoungScientist";
    static constexpr std::string_view LoadingScreen_Loading = "LoadingScreen.Loading";
    // This group is declared in two places: Okay and Title here, Body at the end of the game's
    // keys. PopUpSettings is split in the same way. Look in both places before adding a key to
    // either group, since a second constant of the same name does not compile.
    static constexpr std::string_view PopUpForceConnection_Okay = "PopUpForceConnection.Okay";
    static constexpr std::string_view PopUpForceConnection_Title = "PopUpForceConnection.Title";
    static constexpr std::string_view PopUpSettings_PrivacyPolicy = "PopUpSettings.PrivacyPolicy";
    static constexpr std::string_view PopUpSettings_Title = "PopUpSettings.Title";
    // From here the spelling is Popup with a small u, in this group and in PopupNoConnection,
    // while the groups above have PopUp. Comparing string views is case-sensitive, so
    // "PopUpNoConnection.Okay" and "PopupNoConnection.Okay" are not equal.
    static constexpr std::string_view PopupClearInterstitial_Title = "PopupClearInterstitial.Title";
    static constexpr std::string_view PopupNoConnection_NoAdToShow = "PopupNoConnection.NoAdToShow";
    static constexpr std::string_view PopupNoConnection_NoConnection = "PopupNoConnection.NoConnection";
    static constexpr std::string_view PopupNoConnection_Okay = "PopupNoConnection.Okay";
    // Bodies and titles are both numbered from 1 to 3, so a message can be put together from the
    // same number of each. An index counted from 0 needs 1 added first: index 0 is Body1 with
    // Title1, index 2 is Body3 with Title3.
    static constexpr std::string_view PushMessage_Body1 = "PushMessage.Body1";
    static constexpr std::string_view PushMessage_Body2 = "PushMessage.Body2";
    static constexpr std::string_view PushMessage_Body3 = "PushMessage.Body3";
    static constexpr std::string_view PushMessage_Title1 = "PushMessage.Title1";
    static constexpr std::string_view PushMessage_Title2 = "PushMessage.Title2";
    static constexpr std::string_view PushMessage_Title3 = "PushMessage.Title3";
    static constexpr std::string_view RatingWidget_Feedback = "RatingWidget.Feedback";
    // The high case has two complete texts, with and without a prize, where the low case has one.
    // Code that picks a text by rating has to know about the prize only for the high case.
    static constexpr std::string_view RatingWidget_HighNoPrize = "RatingWidget.HighNoPrize";
    static constexpr std::string_view RatingWidget_HighPrize = "RatingWidget.HighPrize";
    static constexpr std::string_view RatingWidget_Low = "RatingWidget.Low";
    static constexpr std::string_view RatingWidget_PleaseRate = "RatingWidget.PleaseRate";
    static constexpr std::string_view RatingWidget_Rate = "RatingWidget.Rate";
    static constexpr std::string_view RatingWidget_Title = "RatingWidget.Title";
    // The last group of the core's keys, which up to here are sorted by name with capitals before
    // small letters; that is why PopUpSettings comes before PopupClearInterstitial. Keep a new
    // core key in its sorted place, and put it at the same place in TEXT_KEYS so that the two
    // lists can be compared side by side.
    static constexpr std::string_view SettingsScreen_EmailBody = "SettingsScreen.EmailBody";
    static constexpr std::string_view SettingsScreen_EmailRecipient = "SettingsScreen.EmailRecipient";
    static constexpr std::string_view SettingsScreen_EmailSubject = "SettingsScreen.EmailSubject";

    // The game's own screens and pop-ups.
    static constexpr std::string_view StartScreen_Level = "StartScreen.Level";
    // The game's keys are grouped by screen and not sorted by name. They begin with
    // StartScreen_Level at place 132 of TEXT_KEYS and fill the remaining 25 places, up to 156.
    static constexpr std::string_view StartScreen_TapToPlay = "StartScreen.TapToPlay";
    static constexpr std::string_view StartScreen_HintDrag = "StartScreen.HintDrag";
    // Not the same text as LifeCycleScreen_Heaven below, though both names contain Heaven.
    static constexpr std::string_view StartScreen_HintHeaven = "StartScreen.HintHeaven";
    static constexpr std::string_view GameOverScreen_Title = "GameOverScreen.Title";
    static constexpr std::string_view GameOverScreen_TryAgain = "GameOverScreen.TryAgain";
    // Stage and level have separate completion groups, each with its own Title. The endings differ
    // otherwise: Continue exists only for the stage, Next only for the level, so one group cannot
    // stand in for the other by swapping the prefix.
    static constexpr std::string_view StageCompleteScreen_Title = "StageCompleteScreen.Title";
    static constexpr std::string_view StageCompleteScreen_Continue = "StageCompleteScreen.Continue";
    static constexpr std::string_view LevelCompleteScreen_Title = "LevelCompleteScreen.Title";
    static constexpr std::string_view LevelCompleteScreen_GrewUpToBe = "LevelCompleteScreen.GrewUpToBe";
    static constexpr std::string_view LevelCompleteScreen_Next = "LevelCompleteScreen.Next";
    static constexpr std::string_view LevelCompleteScreen_LookingBack = "LevelCompleteScreen.LookingBack";
    static constexpr std::string_view LevelSelectScreen_Title = "LevelSelectScreen.Title";
    static constexpr std::string_view LifeCycleScreen_Title = "LifeCycleScreen.Title";
    static constexpr std::string_view LifeCycleScreen_NextLife = "LifeCycleScreen.NextLife";
    static constexpr std::string_view LifeCycleScreen_Heaven = "LifeCycleScreen.Heaven";
    static constexpr std::string_view LifeCycleScreen_Hell = "LifeCycleScreen.Hell";
    // The second half of the PopUpSettings group. With PrivacyPolicy and Title from the core's
    // keys it has eight keys, and code that needs all of them has to take them from both places.
    static constexpr std::string_view PopUpSettings_Close = "PopUpSettings.Close";
    static constexpr std::string_view PopUpSettings_Sound = "PopUpSettings.Sound";
    static constexpr std::string_view PopUpSettings_Music = "PopUpSettings.Music";
    static constexpr std::string_view PopUpSettings_Effects = "PopUpSettings.Effects";
    static constexpr std::string_view PopUpSettings_Vibration = "PopUpSettings.Vibration";
    static constexpr std::string_view PopUpSettings_ContactUs = "PopUpSettings.ContactUs";
    static constexpr std::string_view PopUpInfo_Title = "PopUpInfo.Title";
    // Completes the PopUpForceConnection group begun among the core's keys, and is the last entry
    // of TEXT_KEYS, at place 156. A game key added after this one goes to the end of the array as
    // well, with the size raised to 158. IDFAstrings stays out of that array and in GROUP_KEYS: it
    // names no text, so a check that finds a text for each entry would fail on it.
    static constexpr std::string_view PopUpForceConnection_Body = "PopUpForceConnection.Body";

    // Every key above that names a text.
    static constexpr std::array<std::string_view, 157> TEXT_KEYS = {
        Android_Okay,
        Android_StoragePermissionTitle,
        Apple_CFBundleDisplayName,
        Apple_CFBundleName,
        Apple_NSCalendarsUsageDescription,
        Apple_NSLocationAlwaysUsageDescription,
        Apple_NSLocationWhenInUseUsageDescription,
        Apple_NSPhotoLibraryUsageDescription,
        Cosmetic_MissOut,
        CrossPromotion_PlayNow,
        Feedback_EmailBody,
        Feedback_EmailRecipient,
        Feedback_EmailSubject,
        ForceUpgrade_Body,
        ForceUpgrade_Button,
        ForceUpgrade_Title,
        GDPR_AndroidRevokeConsent,
        GDPR_AndroidRevokeConsentAlt,
        GDPR_Body,
        GDPR_BodyAlt,
        GDPR_Footer,
        GDPR_IAgree,
        GDPR_IAgreeAlt,
        GDPR_IosRevokeConsent,
        GDPR_IosRevokeConsentAlt,
        GDPR_LearnMoreTickBox,
        GDPR_Link,
        GDPR_NoThanks,
        GDPR_OK,
        GDPR_OneTapConfirm,
        GDPR_OneTapDesc,
        GDPR_OneTapGDPRToggleDesc,
        GDPR_OneTapLearnMore,
        GDPR_OneTapLearnMoreTitle,
        GDPR_OneTapLetsGoButton,
        GDPR_OneTapListItem1,
        GDPR_OneTapListItem2,
        GDPR_OneTapListItem4,
        GDPR_OneTapListItem5,
        GDPR_OneTapMainBody1,
        GDPR_OneTapMainBody2,
        GDPR_OneTapNotAgreeDesc,
        GDPR_OneTapPolicyToggleDesc,
        GDPR_OneTapTitle,
        GDPR_PrivacyConfirm,
        GDPR_PrivacyTickBox,
        GDPR_SelectAcceptCheck,
        GDPR_Title,
        GDPR_TitleAlt,
        GDPROneTap_AreYouSureFixSettingsButton,
        GDPROneTap_AreYouSureStage1ChangeAnyTime,
        GDPROneTap_AreYouSureStage1Desc,
        GDPROneTap_AreYouSureStage1ListItem1,
        GDPROneTap_AreYouSureStage1ListItem2,
        GDPROneTap_AreYouSureStage1Title,
        GDPROneTap_AreYouSureStage2ChangeAnyTime,
        GDPROneTap_AreYouSureStage2Desc,
        GDPROneTap_AreYouSureStage2ListItem1,
        GDPROneTap_AreYouSureStage2ListItem2,
        GDPROneTap_AreYouSureStage2Title,
        GDPROneTap_AreYouSureUnderstand,
        GDPROneTap_InfoSettingsBackButton,
        GDPROneTap_InfoSettingsPrivacyPolicy,
        GDPROneTap_InfoSettingsSaveButton,
        GDPROneTap_InfoSettingsTitle,
        GDPROneTap_InfoSettingsToggle,
        GDPROneTap_PrivacySettingsButton,
        GDPROneTap_SupportButton,
        GDPRReminder_PrivacyButton,
        GDPRReminder_Title,
        Generic_CollectButton,
        Generic_DoubleButton,
        Generic_GameName,
        Generic_TripleButton,
        IDFA_Accept,
        IDFA_Description,
        IDFA_DisallowTracking,
        IDFA_DontAllowButton,
        IDFA_NSUserTrackingUsageDescription,
        IDFA_Title,
        Jobs_AsylumInmate,
        Jobs_Baby,
        Jobs_Barista,
        Jobs_BasementLoser,
        Jobs_Billionaire,
        Jobs_BoringKid,
        Jobs_BoringOldMan,
        Jobs_CollegeDropout,
        Jobs_CollegeStudent,
        Jobs_CrazyOldMan,
        Jobs_Doctor,
        Jobs_Gangster,
        Jobs_HappyRetiree,
        Jobs_Inventor,
        Jobs_MafiaBoss,
        Jobs_Nerd,
        Jobs_OfficeWorker,
        Jobs_Parolee,
        Jobs_Philanthropist,
        Jobs_PoliceOfficer,
        Jobs_Prisoner,
        Jobs_Psychopath,
        Jobs_ScamArtist,
        Jobs_SmartKid,
        Jobs_Thug,
        Jobs_TroubledKid,
        Jobs_YoungScientist,
        LoadingScreen_Loading,
        PopUpForceConnection_Okay,
        PopUpForceConnection_Title,
        PopUpSettings_PrivacyPolicy,
        PopUpSettings_Title,
        PopupClearInterstitial_Title,
        PopupNoConnection_NoAdToShow,
        PopupNoConnection_NoConnection,
        PopupNoConnection_Okay,
        PushMessage_Body1,
        PushMessage_Body2,
        PushMessage_Body3,
        PushMessage_Title1,
        PushMessage_Title2,
        PushMessage_Title3,
        RatingWidget_Feedback,
        RatingWidget_HighNoPrize,
        RatingWidget_HighPrize,
        RatingWidget_Low,
        RatingWidget_PleaseRate,
        RatingWidget_Rate,
        RatingWidget_Title,
        SettingsScreen_EmailBody,
        SettingsScreen_EmailRecipient,
        SettingsScreen_EmailSubject,
        StartScreen_Level,
        StartScreen_TapToPlay,
        StartScreen_HintDrag,
        StartScreen_HintHeaven,
        GameOverScreen_Title,
        GameOverScreen_TryAgain,
        StageCompleteScreen_Title,
        StageCompleteScreen_Continue,
        LevelCompleteScreen_Title,
        LevelCompleteScreen_GrewUpToBe,
        LevelCompleteScreen_Next,
        LevelCompleteScreen_LookingBack,
        LevelSelectScreen_Title,
        LifeCycleScreen_Title,
        LifeCycleScreen_NextLife,
        LifeCycleScreen_Heaven,
        LifeCycleScreen_Hell,
        PopUpSettings_Close,
        PopUpSettings_Sound,
        PopUpSettings_Music,
        PopUpSettings_Effects,
        PopUpSettings_Vibration,
        PopUpSettings_ContactUs,
        PopUpInfo_Title,
        PopUpForceConnection_Body,
    };
    // Keys that name a group.
    static constexpr std::array<std::string_view, 1> GROUP_KEYS = {IDFAstrings};
};

}  // namespace ZBLocalisation
