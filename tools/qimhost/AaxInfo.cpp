// qimhost info on an AAX bundle: the description registration gives a host, then the parameters of an
// instance.

#include "AaxSession.h"

#include <cstdio>
#include <string>
#include <vector>

namespace qimhost {

namespace {

// Reads the code from its highest byte down, so 0x41424300 gives 'ABC?': a byte that is not
// printable ASCII becomes a question mark and the text keeps four characters.
std::string fourCharCode(std::uint32_t code)
{
    std::string text = "'";
    // `shift` has to be signed: the loop ends when it passes from 0 to -8, and an unsigned one
    // would wrap round instead.
    for (int shift = 24; shift >= 0; shift -= 8) {
        // Where char is signed, bytes from 0x80 up turn negative and fail the lower bound; where
        // it is unsigned, they fail the upper one. Both give a question mark.
        const auto c = static_cast<char>((code >> shift) & 0xFF);
        text += c >= 0x20 && c < 0x7F ? c : '?';
    }
    return text + "'";
}

std::string hex(std::uint32_t value)
{
    // The text needs 11 bytes: "0x", eight digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

// The number is printed in every case and a name is added only for the formats listed here, so
// other formats can still be told apart.
std::string stemFormat(std::uint32_t format)
{
    const char* name = format == AAX_eStemFormat_Mono     ? "mono"
                     : format == AAX_eStemFormat_Stereo   ? "stereo"
                     : format == AAX_eStemFormat_None     ? "none"
                                                          : nullptr;
    return hex(format) + (name != nullptr ? std::string(" (") + name + ")" : "");
}

// A property by number: its name and how its value reads.
std::string propertyText(AAX_EProperty property, std::int32_t value)
{
    // The same 32 bits as unsigned, for the codes and stem formats. Latency, bypass and the
    // default case print the signed value.
    const auto code = static_cast<std::uint32_t>(value);
    switch (property) {
    case AAX_eProperty_ManufacturerID: return "manufacturer code " + fourCharCode(code);
    case AAX_eProperty_ProductID: return "product code " + fourCharCode(code);
    case AAX_eProperty_PlugInID_Native: return "native type code " + fourCharCode(code);
    case AAX_eProperty_PlugInID_AudioSuite: return "AudioSuite type code " + fourCharCode(code);
    case AAX_eProperty_InputStemFormat: return "input stem format " + stemFormat(code);
    case AAX_eProperty_OutputStemFormat: return "output stem format " + stemFormat(code);
    case AAX_eProperty_ExtraStemFormat1:
    case AAX_eProperty_ExtraStemFormat2: return "extra stem format " + stemFormat(code);
    case AAX_eProperty_LatencyContribution: return "latency " + std::to_string(value) + " samples";
    case AAX_eProperty_CanBypass: return "can bypass " + std::to_string(value);
    // The caller prints the property's number in front, so a property without a case here can
    // still be identified.
    default: return "flag " + std::to_string(value);
    }
}

const char* nodeType(AAX_ENodeType type)
{
    switch (type) {
    case AAX_eNodeType_InputMIDI: return "input MIDI";
    case AAX_eNodeType_OutputMIDI: return "output MIDI";
    case AAX_eNodeType_GlobalMIDI: return "global MIDI";
    case AAX_eNodeType_Transport: return "transport";
    }
    // Reached by a value that has no case above. With no default in the switch, a compiler can
    // warn when an enumerator is not handled.
    return "unknown";
}

const char* procedureName(AAX_EProcPtrID id)
{
    switch (id) {
    case AAX_eProcPtrID_CreateEffectParameters: return "create effect parameters";
    case AAX_eProcPtrID_CreateEffectGUI: return "create GUI";
    }
    return "unknown";
}

// Each text in double quotes, separated by ", ".
std::string quoted(const std::vector<std::string>& texts)
{
    std::string text;
    // `text` is empty only before the first item, even if that item is itself empty, because its
    // quotes have been added by then. An empty list gives an empty string.
    for (const std::string& each : texts)
        text += (text.empty() ? "\"" : ", \"") + each + "\"";
    return text;
}

// Repeats the label before each number: "category" with 1 and 4 gives "category 1, category 4". A
// template, so that lists of different number types can share it; the element type must suit
// std::to_string.
template <typename T> std::string fields(const char* what, const std::vector<T>& list)
{
    std::string text;
    for (const T& field : list)
        text += std::string(text.empty() ? "" : ", ") + what + " " + std::to_string(field);
    return text;
}

// Prints one component in the order fields, nodes, codes, stems, render procedure, properties.
// `index` is its position in the effect's list, from 0.
void printComponent(std::size_t index, const aaxhost::ComponentRecord& component)
{
    std::printf("Component %zu\n", index);
    std::string layout = fields("audio in", component.audioIn) + ", " + fields("audio out", component.audioOut) +
                         ", " + fields("length", component.bufferLength);
    // Private fields carry their size as well, for example "private 5 (128 bytes)".
    for (const auto& [field, size] : component.privateData)
        layout += ", private " + std::to_string(field) + " (" + std::to_string(size) + " bytes)";
    std::printf("  fields      %s; %d in all\n", layout.c_str(), static_cast<int>(component.contextFields()));
    for (const auto& node : component.nodes)
        std::printf("  node        field %d, %s \"%s\", mask 0x%X\n", static_cast<int>(node.field), nodeType(node.type),
                    node.name.c_str(), static_cast<unsigned>(node.mask));
    for (const AAX_CTypeID code : component.codes)
        std::printf("  code        %s\n", fourCharCode(code).c_str());
    for (const auto& [name, format] : component.stems)
        std::printf("  stem        \"%s\" %s\n", name.c_str(), stemFormat(format).c_str());
    std::printf("  render      %s\n", component.renderProc != nullptr ? "native procedure" : "none");
    // A component may have no property map. The properties come last, so returning here skips
    // nothing else.
    if (component.properties == nullptr)
        return;
    for (const auto& [property, value] : component.properties->properties)
        std::printf("  property    %-3d %s\n", static_cast<int>(property), propertyText(property, value).c_str());
}

} // namespace

// Needs a session that open() returned, since it uses `module_` and `instance_` without testing
// them. The first half prints what the module registered, the second asks the live instance.
void AaxSession::printInfo()
{
    std::printf("Module      %s\n", module_->path().string().c_str());
    // Of several package versions the last one registered is shown, and back() is reached only if
    // there is one. The temporary strings live until printf returns, so their c_str() pointers
    // stay valid.
    std::printf("Package     names %s, manufacturer %s, version %s\n", quoted(collection_.packageNames).c_str(),
                quoted(collection_.manufacturerNames).c_str(),
                collection_.packageVersions.empty() ? "none" : hex(collection_.packageVersions.back()).c_str());
    // Lists all effects of the collection, whereas the parameter table further down covers only
    // the one effect this session has instantiated.
    for (const auto& [id, effect] : collection_.effects) {
        std::printf("Effect      \"%s\", names %s, %s\n", id.c_str(), quoted(effect->names).c_str(),
                    fields("category", effect->categories).c_str());
        for (const auto& [procID, procedure] : effect->procedures)
            std::printf("Procedure   %d %s\n", static_cast<int>(procID), procedureName(procID));
        for (std::size_t i = 0; i < effect->components.size(); ++i)
            printComponent(i, *effect->components[i]);
    }

    std::printf("Parameters  %d\n", static_cast<int>(instance_->parameterCount()));
    // The column widths have to match those in the row format inside the loop.
    std::printf("  %-14s %-14s %-5s %-10s %-4s %-10s %s\n", "ID", "Name", "Steps", "Type", "Auto", "Default",
                "Texts at 0 / default / 1");
    for (std::int32_t i = 0; i < instance_->parameterCount(); ++i) {
        const std::string id = instance_->parameterID(i);
        AAX_IEffectParameters& effect = *instance_->effect();
        // Declared inside the loop, so that a value a call leaves unset shows these defaults and
        // not the previous parameter's result.
        std::int32_t steps = 0;
        AAX_EParameterType type = AAX_eParameterType_Continuous;
        bool automatable = false;
        double defaultValue = 0;
        effect.GetParameterNumberOfSteps(id.c_str(), &steps);
        effect.GetParameterType(id.c_str(), &type);
        effect.GetParameterIsAutomatable(id.c_str(), &automatable);
        effect.GetParameterDefaultNormalizedValue(id.c_str(), &defaultValue);
        // The three texts are the instance's own wording for the normalised values 0, default and
        // 1, which shows the range in plain units.
        std::printf("  %-14s %-14s %-5d %-10s %-4s %-10.7g \"%s\" / \"%s\" / \"%s\"\n", id.c_str(),
                    instance_->name(id).c_str(), static_cast<int>(steps),
                    type == AAX_eParameterType_Continuous ? "continuous" : "discrete", automatable ? "yes" : "no",
                    defaultValue, instance_->text(id, 0).c_str(), instance_->text(id, defaultValue).c_str(),
                    instance_->text(id, 1).c_str());
    }
}

} // namespace qimhost
