// Arbitrary bytes applied as the downloaded settings document to fresh settings: nothing may
// crash, hang or leak, and every text setting must stay valid UTF-8.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/foundation/Constants.h"
#include "game/foundation/Utf8Text.h"
#include "game/foundation/XMLParsing.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::Constants fresh;
    game::XMLParsing parsing;
    parsing.constants = &fresh;
    parsing.ApplyDownloadedText(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const std::string* text :
         {&fresh.AndroidFbLike, &fresh.iOSFbLike, &fresh.NormalFbLike, &fresh.fbPageLink, &fresh.fbShareLink,
          &fresh.fbShareLinkiOS, &fresh.moreGamesLink, &fresh.RateAndroidUrl, &fresh.RateiOSUrl, &fresh.privacyPolicy,
          &fresh.termsOfServices, &fresh.admob_IAD_ID, &fresh.admob_RAD_ID, &fresh.vidora_IAD_ID, &fresh.vidora_RAD_ID})
        if (!game::Utf8Text::IsValid(*text)) std::abort();
    return 0;
}
