/*
 * Updates fields of the shared Constants object from an XML document, downloaded or local.
 * OnEnable fetches that object and starts a routine that waits for the transfer and passes it to
 * FinishDownload. Both sources end in ReadXml, which walks xmlDoc and overwrites one field at a
 * time, so a missing or malformed value costs only its own field. StartAds follows ReadXml on both
 * paths, because the ad identifiers have to be in place before Init runs.
 */
#include "game/foundation/XMLParsing.h"

#include <charconv>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/scene/Resources.h"
#include "game/foundation/AdsService.h"
#include "game/foundation/Constants.h"
#include "game/foundation/GameServices.h"
#include "game/foundation/Toolbox.h"
#include "game/foundation/Utf8Text.h"
#include "platform/PlatformServices.h"
#include "platform/xml/XmlDocument.h"

namespace game {

namespace {

constexpr const char* kResource = "Resources/Game_Data.xml";
// Warnings about one document beyond these are only counted: a document of many thousand empty
// sections would otherwise flood the log and stall the frame it is applied in.
constexpr int kWarningsShown = 20;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A whole signed 32-bit decimal number, blanks around it allowed.
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus, so the plus is removed by hand. The second
    // check keeps "+-5" from then being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end test is what rejects
    // "12s" and "1.5". A value such as 2147483648 fails through ec, while " +15 " gives 15.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// No value means the file could not be opened; an empty file gives an empty string. Binary mode
// keeps the bytes as stored, without line-end translation.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// XmlDocument, and unique_ptr needs the complete type to delete it.
XMLParsing::XMLParsing() = default;
XMLParsing::~XMLParsing() = default;

void XMLParsing::OnEnable() {
    // Set again on each enabling, so a value put into the field earlier does not last.
    fileName = "Game_Data";
    // Fetched before the routine starts: StartDownload and ReadXml both give up when constants is
    // null.
    constants = Toolbox::Settings();
    platform::PlatformServices* services = GameServices::Get();
    if (services && services->reachability && services->reachability->IsReachable()) {
        StartCoroutine(XML_DownloadnRead());
    } else {
        engine::Log::Info("Internet Not available!");
    }
}

engine::Routine XMLParsing::XML_DownloadnRead() {
    xmlDoc = std::make_unique<platform::XmlDocument>();
    // Kept on the component rather than in the routine's frame while the transfer runs.
    download_ = StartDownload();
    // A null transfer ends the routine here; StartDownload has already logged the reason.
    if (download_) {
        // The wait holds no handle of its own: the routine stops with this component.
        co_await engine::WaitUntil{[this] { return !download_ || download_->isDone(); }};
        // The wait also ends when download_ has become null, which FinishDownload checks for
        // itself.
        FinishDownload();
    }
}

std::shared_ptr<platform::WebRequest> XMLParsing::StartDownload() {
    platform::PlatformServices* services = GameServices::Get();
    if (!constants || !services || !services->download) {
        engine::Log::Error("XMLParsing: no settings or no download service; nothing is read");
        return nullptr;
    }
    return services->download->Get(constants->xmlLink);
}

void XMLParsing::FinishDownload() {
    // Moving the pointer out empties the member, so the transfer is released when this method
    // returns and a second call finds nothing to do.
    std::shared_ptr<platform::WebRequest> request = std::move(download_);
    if (!request) return;
    if (request->hasError()) {
        engine::Log::Error("XML Download Error, Loading from assets");
        loadXMLFromAssest();
        // loadXMLFromAssest has applied its document and started the ads by itself, so going on
        // would do both twice.
        return;
    }
    // Kept in a member, which also keeps the characters alive behind the string_view passed on.
    mydownloadString = request->text();
    ApplyDownloadedText(mydownloadString);
    StartAds();
}

// A byte-order mark is EF BB BF, for which FirstCharacterLength returns 3. An empty text returns
// 0, so remove_prefix never cuts more than there is.
void XMLParsing::ApplyDownloadedText(std::string_view text) {
    xmlDoc = std::make_unique<platform::XmlDocument>();
    // The served document starts with one character ahead of the XML (a byte-order mark).
    text.remove_prefix(Utf8Text::FirstCharacterLength(text));
    // A failed parse is logged but does not stop the method: ReadXml still takes whatever nodes
    // the document holds.
    if (!xmlDoc->Parse(text)) engine::Log::Error("Something is wrong");
    ReadXml();
}

void XMLParsing::loadXMLFromAssest() {
    xmlDoc = std::make_unique<platform::XmlDocument>();
    // The file in the persistent-data folder comes first; the resource is read only when that file
    // cannot be opened.
    std::optional<std::string> text = ReadFile(getPath());
    if (!text) {
        const std::string resource = engine().resources().ResolveAsset(kResource);
        std::optional<std::string> copy = resource.empty() ? std::nullopt : ReadFile(resource);
        if (!copy) engine::Log::Error(std::string("XMLParsing: the resource ") + kResource + " cannot be read");
        textXml = copy.value_or(std::string());
        // An unreadable resource becomes an empty string, so text holds a value on both paths when
        // it is dereferenced below.
        text = textXml;
    }
    if (!xmlDoc->Parse(*text)) engine::Log::Error("Something is wrong");
    ReadXml();
    StartAds();
}

std::string XMLParsing::getPath() const { return engine().application().persistentDataPath() + fileName; }

void XMLParsing::ReadXml() {
    if (!constants || !xmlDoc) return;
    // The count is per document, so it restarts before the first section is read.
    warnings_ = 0;
    Update_Ads_Ids();
    Update_Links();
    Update_Delays();
    // With 25 warnings, 20 were logged one by one and this line reports the other 5.
    if (warnings_ > kWarningsShown)
        engine::Log::Warning("XMLParsing: " + std::to_string(warnings_ - kWarningsShown) +
                             " more warnings about this document not shown");
}

// Counts before comparing: the 20th call still returns true, the 21st and later ones false, and
// the count goes on for the summary in ReadXml.
bool XMLParsing::WarningShown() { return ++warnings_ <= kWarningsShown; }

void XMLParsing::TakeText(const platform::XmlElement& section, const char* child, std::string& field,
                          std::string_view fieldName) {
    const platform::XmlElement element = section.Child(child);
    if (!element.IsValid()) {
        if (WarningShown())
            engine::Log::Warning("XMLParsing: " + section.Name() + " has no " + child + "; " + std::string(fieldName) +
                                 " keeps its value");
        return;
    }
    // Checked in a local copy first, so the field is touched only by text that passed. Empty text
    // counts as valid UTF-8 and therefore replaces the old value.
    std::string text = element.InnerText();
    if (!Utf8Text::IsValid(text)) {
        if (WarningShown())
            engine::Log::Warning("XMLParsing: " + std::string(child) + " is not valid UTF-8; " +
                                 std::string(fieldName) + " keeps its value");
        return;
    }
    field = std::move(text);
}

// The element and attribute names (DATA, ADSIDS_ANDROID, CUBES_RECHARGE_DELAY, CUBES_DELAY, ...) are
// what the maker's server sends and the shipped Game_Data.xml holds: keep them as they are.
void XMLParsing::Update_Ads_Ids() {
    // The dereference relies on ReadXml having checked constants and xmlDoc; the other Update
    // methods rely on it too.
    Constants& c = *constants;
    // When the section occurs more than once, each occurrence writes the same fields and the last
    // one with a usable value wins.
    for (const platform::XmlElement& admob : xmlDoc->SelectNodes("DATA/ADSIDS_ANDROID/ADMOB")) {
        TakeText(admob, "IAD", c.admob_IAD_ID, "admob_IAD_ID");
        TakeText(admob, "RAD", c.admob_RAD_ID, "admob_RAD_ID");
    }
    for (const platform::XmlElement& vidora : xmlDoc->SelectNodes("DATA/ADSIDS_ANDROID/VIDORA")) {
        TakeText(vidora, "IAD", c.vidora_IAD_ID, "vidora_IAD_ID");
        TakeText(vidora, "RAD", c.vidora_RAD_ID, "vidora_RAD_ID");
    }
}

void XMLParsing::Update_Links() {
    Constants& c = *constants;
    for (const platform::XmlElement& links : xmlDoc->SelectNodes("DATA/LINKS")) {
        TakeText(links, "FB", c.AndroidFbLike, "AndroidFbLike");
        TakeText(links, "FB1", c.iOSFbLike, "iOSFbLike");
        TakeText(links, "FB2", c.NormalFbLike, "NormalFbLike");
        TakeText(links, "FACEBOOK_LINK", c.fbPageLink, "fbPageLink");
        TakeText(links, "FACEBOOK_SHARE_LINK", c.fbShareLink, "fbShareLink");
        TakeText(links, "FACEBOOK_SHARE_LINK_IOS", c.fbShareLinkiOS, "fbShareLinkiOS");
        TakeText(links, "MORE_GAMES", c.moreGamesLink, "moreGamesLink");
        TakeText(links, "RATE_US", c.RateAndroidUrl, "RateAndroidUrl");
        TakeText(links, "RATE_US_1", c.RateiOSUrl, "RateiOSUrl");
        TakeText(links, "PRIVACY_POLICY", c.privacyPolicy, "privacyPolicy");
        TakeText(links, "TOS", c.termsOfServices, "termsOfServices");
    }
}

void XMLParsing::TakeDelay(const char* path, const char* attribute, int& field, std::string_view fieldName) {
    for (const platform::XmlElement& section : xmlDoc->SelectNodes(path)) {
        const std::optional<std::string> text = section.Attribute(attribute);
        // An absent attribute and an unreadable number both end as no value; text is kept apart so
        // the warning can tell which it was.
        const std::optional<int> value = text ? WholeNumber(*text) : std::nullopt;
        if (!value) {
            if (WarningShown())
                engine::Log::Warning(
                    "XMLParsing: " + section.Name() + " " +
                    (text ? std::string(attribute) + " is not a whole number" : std::string("has no ") + attribute) +
                    "; " + std::string(fieldName) + " keeps its value");
            // Moves on to the next occurrence instead of leaving: with "30" followed by "x", the
            // field keeps 30.
            continue;
        }
        field = *value;
    }
}

void XMLParsing::Update_Delays() {
    Constants& c = *constants;
    TakeDelay("DATA/F_AD_DELAY", "FIRST_DELAY", c.firstAdDelay, "firstAdDelay");
    TakeDelay("DATA/S_AD_DELAY", "SECOND_DELAY", c.secondAdDelay, "secondAdDelay");
    TakeDelay("DATA/CUBES_RECHARGE_DELAY", "CUBES_DELAY", c.cubeRechargeDelay, "cubeRechargeDelay");
}

void XMLParsing::StartAds() {
    // Find may return null, in which case there is no ad service to start and the settings stay
    // applied.
    if (AdsService* ads = AdsService::Find()) ads->Init();
}

void XMLParsing::Bind(engine::TypeBuilder<XMLParsing>& type) {
    type.Field("fileName", &XMLParsing::fileName)
        .Method("XML_DownloadnRead", &XMLParsing::XML_DownloadnRead)
        .Method("loadXMLFromAssest", &XMLParsing::loadXMLFromAssest)
        .Method("ReadXml", &XMLParsing::ReadXml);
}

} // namespace game
