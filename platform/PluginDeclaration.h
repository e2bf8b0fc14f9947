// A method's declaration text taken apart: name, parameters with types and defaults, result type.
#pragma once

#include <QString>
#include <optional>
#include <vector>

struct PluginParameter {
    QString name;
    QString type;           // "Integer", "String", "FolderItem", "String()" …
    bool hasDefault = false;
    QString defaultLiteral; // as written: 1, -3, "", "text", True, False
};

struct PluginDeclaration {
    QString name;
    std::vector<PluginParameter> parameters;
    QString resultType; // empty for a method that answers nothing

    // Reads texts such as `Find(text As String, start As Integer = 1) As Integer`; "As" in any letter
    // case. Nothing when the text does not follow that form.
    static std::optional<PluginDeclaration> parse(const QString& text);
};
