// Writes the Java source of the host's renderer class from its template: the
// @NATIVE_METHODS@ line becomes one native method declaration per entry point
// of the module's entry table and the map ARGUMENTS from each name to what its
// arguments must be, so that the table stays the only list.
//
//   battle_java_natives TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "host/EntryPoints.h"

namespace {

constexpr std::string_view kMarker = "@NATIVE_METHODS@";

// The Java parameter types of a JNI method signature such as "(I[Ljava/lang/String;)V".
std::string javaParameters(std::string_view signature) {
    if (signature.size() < 3 || signature.front() != '(' || !signature.ends_with(")V"))
        throw std::runtime_error("unsupported JNI signature " + std::string(signature));
    std::string_view rest = signature.substr(1, signature.size() - 3);
    std::string params;
    for (int index = 0; !rest.empty(); ++index) {
        const char* type = nullptr;
        std::size_t length = 0;
        for (auto [jni, java] : {std::pair<std::string_view, const char*>{"I", "int"},
                                 {"F", "float"},
                                 {"Ljava/lang/String;", "String"},
                                 {"[Ljava/lang/String;", "String[]"}}) {
            if (rest.starts_with(jni)) {
                type = java;
                length = jni.size();
            }
        }
        if (!type) throw std::runtime_error("unsupported JNI signature " + std::string(signature));
        if (index > 0) params += ", ";
        params += std::string(type) + " arg" + std::to_string(index);
        rest.remove_prefix(length);
    }
    return params;
}

std::string declarations(const std::string& indent) {
    std::string out = indent + "// Generated from the module's entry table by battle_java_natives.\n";
    for (const entry::EntryPoint& point : entry::all())
        out += indent + "public static native void " + point.name + "(" +
               javaParameters(entry::jniSignature(point.function)) + ");\n";
    out += "\n" + indent + "/** What the arguments of each native method must be, in the words of error messages. */\n";
    out += indent + "static final Map<String, String> ARGUMENTS = Map.ofEntries(";
    const char* separator = "\n";
    for (const entry::EntryPoint& point : entry::all()) {
        out += std::string(separator) + indent + indent + "Map.entry(\"" + point.name + "\", \"" +
               entry::argumentDescription(point.function) + "\")";
        separator = ",\n";
    }
    out += ");\n";
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string expand(const std::string& source) {
    std::istringstream lines(source);
    std::string out;
    std::string line;
    bool expanded = false;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find(kMarker);
        if (at == std::string::npos) {
            out += line + "\n";
            continue;
        }
        out += declarations(line.substr(0, at));
        expanded = true;
    }
    if (!expanded) throw std::runtime_error("the template has no " + std::string(kMarker) + " line");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: battle_java_natives TEMPLATE OUTPUT\n";
        return 2;
    }
    try {
        const std::string source = expand(readFile(argv[1]));
        // Rewriting an unchanged file would make javac run on every build.
        std::ifstream previous(argv[2], std::ios::binary);
        if (previous && readFile(argv[2]) == source) return 0;
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << source;
        if (!out) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "battle_java_natives: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
