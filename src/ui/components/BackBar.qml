import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillora

// A page's top bar: the back arrow, which closes the page with no result, an optional title and trailing actions.
ToolBar {
    id: bar

    property string title
    default property alias actions: trailing.data

    Material.background: Theme.surface
    Material.foreground: Theme.onSurface
    Material.elevation: 0

    RowLayout {
        anchors.fill: parent

        ToolButton {
            objectName: "backButton"
            text: "arrow_back"
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            Accessible.name: "Назад"
            ToolTip.text: "Назад"
            ToolTip.visible: hovered
            onClicked: Navigator.close(undefined)
        }
        Label {
            objectName: "pageTitle"
            Layout.fillWidth: true
            text: bar.title
            elide: Text.ElideRight
            font: Theme.titleLarge
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        RowLayout {
            id: trailing
        }
    }
}
