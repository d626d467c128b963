import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The colour scheme's choice: as the desktop says, or always light, or always dark.
Card {
    title: "Оформление"

    Repeater {
        model: [
            { choice: Appearance.System, text: "Как в системе", name: "system" },
            { choice: Appearance.Light, text: "Светлое", name: "light" },
            { choice: Appearance.Dark, text: "Тёмное", name: "dark" }
        ]

        delegate: RadioButton {
            required property var modelData

            objectName: "colorScheme_" + modelData.name
            Layout.fillWidth: true
            text: modelData.text
            Accessible.name: text
            checked: Appearance.choice === modelData.choice
            onToggled: Appearance.choice = modelData.choice
        }
    }
}
