/*
 * Imitates, without a Java runtime, the calls that list installed packages. A caller gets the
 * current activity, from it the package manager, then the package list, and reads its size, items
 * and package names. Objects are plain handle numbers, and each method accepts only the target and
 * name pairs it knows. Anything else, or a step named in failing_, logs a warning and returns
 * empty.
 */
#include "platform/javabridge/DesktopJavaBridge.h"

#include "engine/core/Log.h"

namespace platform {

namespace {

// Empty unless there is exactly one argument and it holds an int; other types are not converted.
std::optional<int> IntArgument(const std::vector<JavaArgument>& args) {
    if (args.size() != 1) return std::nullopt;
    if (const int* v = std::get_if<int>(&args[0])) return *v;
    return std::nullopt;
}

// T appears only in the return type, so callers must name it.
template <typename T>
std::optional<T> Failed(std::string_view what) {
    engine::Log::Warning("Java bridge call failed: " + std::string(what));
    return std::nullopt;
}

} // namespace

std::vector<std::string> DesktopJavaBridge::ParseList(std::string_view list) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Start may equal the size, as after the comma in "a,"; that last piece is empty and gets
    // dropped. "a, ,b" gives "a" and "b", and an empty list gives nothing.
    while (start <= list.size()) {
        std::size_t comma = list.find(',', start);
        std::string_view piece =
            list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        if (!piece.empty()) out.emplace_back(piece);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

bool DesktopJavaBridge::Fails(std::string_view step) const { return failing_.find(step) != failing_.end(); }

std::optional<JavaObject> DesktopJavaBridge::GetStaticObjectField(std::string_view className, std::string_view field) {
    if (className != kPlayerClass || field != "currentActivity" || Fails("currentActivity"))
        return Failed<JavaObject>(std::string(className) + "." + std::string(field));
    return JavaObject{kActivity};
}

std::optional<JavaObject> DesktopJavaBridge::CallObjectMethod(JavaObject target, std::string_view method,
                                                              const std::vector<JavaArgument>& args) {
    // Checked before the target, so a failing step fails on whatever object it is called.
    if (Fails(method)) return Failed<JavaObject>(method);
    if (target.handle == kActivity && method == "getPackageManager" && args.empty()) return JavaObject{kPackageManager};
    // The number must be given, but its value has no effect on the list.
    if (target.handle == kPackageManager && method == "getInstalledPackages" && IntArgument(args))
        return JavaObject{kPackageList};
    if (target.handle == kPackageList && method == "get") {
        std::optional<int> index = IntArgument(args);
        // With three packages, indexes 0 to 2 are accepted and 3 fails. The handle carries the
        // index: get(2) returns kFirstPackage + 2, from which GetStringField recovers 2.
        if (index && *index >= 0 && static_cast<std::size_t>(*index) < packages_.size())
            return JavaObject{kFirstPackage + *index};
        return Failed<JavaObject>("get: index out of bounds");
    }
    return Failed<JavaObject>(method);
}

std::optional<int> DesktopJavaBridge::CallIntMethod(JavaObject target, std::string_view method,
                                                    const std::vector<JavaArgument>& args) {
    if (Fails(method)) return Failed<int>(method);
    if (target.handle == kPackageList && method == "size" && args.empty()) return static_cast<int>(packages_.size());
    return Failed<int>(method);
}

std::optional<std::string> DesktopJavaBridge::GetStringField(JavaObject target, std::string_view field) {
    if (Fails(field)) return Failed<std::string>(field);
    // Handles below kFirstPackage, such as the activity's if it is numbered lower, give a negative
    // index and are refused by the range check.
    std::int64_t index = target.handle - kFirstPackage;
    if (field == "packageName" && index >= 0 && static_cast<std::size_t>(index) < packages_.size())
        return packages_[static_cast<std::size_t>(index)];
    return Failed<std::string>(field);
}

} // namespace platform
