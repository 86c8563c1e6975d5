#pragma once
#include <set>

#include "platform/javabridge/JavaBridge.h"

namespace platform {

// Desktop stand-in for the Android runtime: it knows just the objects of the package walk, with
// the installed packages given by a setting. Any step can be made to fail by naming it
// ("currentActivity", "getPackageManager", "getInstalledPackages", "size", "get", "packageName").
class DesktopJavaBridge : public JavaBridge {
public:
    explicit DesktopJavaBridge(std::vector<std::string> packages = {}) : packages_(std::move(packages)) {}

    void SetPackages(std::vector<std::string> packages) { packages_ = std::move(packages); }
    void FailStep(const std::string& step) { failing_.insert(step); }
    void ClearFailures() { failing_.clear(); }
    // "com.a,com.b" -> {"com.a", "com.b"}; blanks around names are dropped.
    static std::vector<std::string> ParseList(std::string_view list);

    std::optional<JavaObject> GetStaticObjectField(std::string_view className, std::string_view field) override;
    std::optional<JavaObject> CallObjectMethod(JavaObject target, std::string_view method,
                                               const std::vector<JavaArgument>& args = {}) override;
    std::optional<int> CallIntMethod(JavaObject target, std::string_view method,
                                     const std::vector<JavaArgument>& args = {}) override;
    std::optional<std::string> GetStringField(JavaObject target, std::string_view field) override;

private:
    enum Handles : std::int64_t { kActivity = 1, kPackageManager = 2, kPackageList = 3, kFirstPackage = 100 };
    bool Fails(std::string_view step) const;

    std::vector<std::string> packages_;
    std::set<std::string, std::less<>> failing_;
};

} // namespace platform
