#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace platform {
class WebRequest;
class XmlDocument;
class XmlElement;
} // namespace platform

namespace game {

class Constants;

// Brings the settings up to date from the maker's server each time it is enabled: downloads the
// XML document at Constants::xmlLink (when the internet is reachable), applies it section by
// section, falls back to the local copy "Game_Data" when the download fails, and then starts the
// ad manager so it picks up the identifiers. Offline it does nothing.
class XMLParsing : public engine::Component {
public:
    std::unique_ptr<platform::XmlDocument> xmlDoc;
    // The resource copy of the document, once it was loaded.
    std::string textXml;
    std::string fileName;
    std::string mydownloadString;
    engine::Ref<Constants> constants;

    XMLParsing();
    ~XMLParsing() override;

    void OnEnable() override;

    // Downloads and applies the remote document, then starts the ad manager.
    engine::Routine XML_DownloadnRead();
    // Applies the local copy (a file at getPath, else the resource), then starts the ad manager.
    void loadXMLFromAssest();
    // The persistent-data folder path immediately followed by fileName.
    std::string getPath() const;
    // Parses a downloaded text without its first character into a new document and applies it;
    // "Something is wrong" (error) when it does not parse, and what was read is applied.
    void ApplyDownloadedText(std::string_view text);
    void ReadXml();
    void Update_Ads_Ids();
    void Update_Links();
    void Update_Delays();

    static void Bind(engine::TypeBuilder<XMLParsing>& type);

private:
    // One text field from a child element of a section occurrence; a missing child or text that
    // is not UTF-8 leaves the field as it is, with a warning naming it.
    void TakeText(const platform::XmlElement& section, const char* child, std::string& field,
                  std::string_view fieldName);
    // Every occurrence of a delay section: its attribute as a signed 32-bit decimal number.
    void TakeDelay(const char* path, const char* attribute, int& field, std::string_view fieldName);
    void StartAds();
    // Counts a warning about the document being applied; true while it is one of the first few,
    // which are logged (the rest are only counted, and their text is not even made).
    bool WarningShown();
    // The transfer of this attempt, or null (logged) when there is nothing to download with.
    std::shared_ptr<platform::WebRequest> StartDownload();
    // The finished transfer: applied, or the local copy on an error; then the ad manager starts.
    void FinishDownload();

    std::shared_ptr<platform::WebRequest> download_;
    int warnings_ = 0;
};

} // namespace game
