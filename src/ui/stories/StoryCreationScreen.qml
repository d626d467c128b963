import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The level sheet of a personal story: one level chosen (B2 at first), ordered through the paid button.
Item {
    id: sheet

    Accessible.role: Accessible.Dialog
    Accessible.name: "Персональная история"

    // The stories screen's state holder, which orders the story at the chosen level (0 … 5).
    property StoriesScreenBloc bloc
    property int selectedLevel: 3

    signal closeRequested

    implicitWidth: 480
    implicitHeight: panel.implicitHeight + 8 + 16

    Rectangle {
        id: panel

        x: 16
        y: 8
        width: parent.width - 32
        implicitHeight: column.implicitHeight + 32
        radius: 20
        color: Theme.surface

        ColumnLayout {
            id: column

            x: 16
            y: 12
            width: parent.width - 32
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 44
                implicitHeight: 4
                radius: 2
                color: Theme.outlineVariant
                opacity: 0.5
            }
            Label {
                Layout.topMargin: 16
                text: "Персональная история"
                font: Theme.titleLarge
                color: Theme.onSurface
                Accessible.name: text
            }
            Label {
                Layout.topMargin: 6
                Layout.fillWidth: true
                text: "Выберите уровень сложности, и мы создадим историю под вас."
                font: Theme.bodyMedium
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                Accessible.name: text
            }
            Flow {
                Layout.topMargin: 16
                Layout.fillWidth: true
                spacing: 8

                Repeater {
                    model: ["A1", "A2", "B1", "B2", "C1", "C2"]

                    FilledButton {
                        required property string modelData
                        required property int index

                        objectName: "level" + modelData
                        text: modelData
                        readonly property bool selected: sheet.selectedLevel === index

                        Accessible.name: text
                        Accessible.checkable: true
                        Accessible.checked: selected
                        filled: selected
                        onClicked: sheet.selectedLevel = index
                    }
                }
            }
            RowLayout {
                Layout.topMargin: 20
                Layout.fillWidth: true

                Button {
                    objectName: "cancelButton"
                    text: "Отмена"
                    Accessible.name: text
                    flat: true
                    onClicked: sheet.closeRequested()
                }
                Item {
                    Layout.fillWidth: true
                }
                FeatureButton {
                    objectName: "orderButton"
                    feature: FeatureGate.PrivateStories
                    label: "Создать историю"
                    onActivated: {
                        sheet.bloc.createStory(sheet.selectedLevel);
                        sheet.closeRequested();
                    }
                }
            }
        }
    }
}
