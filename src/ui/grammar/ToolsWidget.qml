import QtQuick
import QtQuick.Controls
import Quillora

// The language tools of the stories screen: text correction on the left, the dictionary on the right, each half
// wide. A tool whose feature is switched off leaves an empty box of its half.
Item {
    id: panel

    component ToolCard: AbstractButton {
        id: card

        property string glyph

        width: parent.width
        focusPolicy: Qt.StrongFocus
        padding: 16
        Accessible.role: Accessible.Button
        Accessible.name: text

        contentItem: Column {
            spacing: 12

            Rectangle {
                width: 44
                height: 44
                radius: 10
                color: Theme.primaryContainer
                anchors.horizontalCenter: parent.horizontalCenter

                Icon {
                    anchors.centerIn: parent
                    name: card.glyph
                    size: 24
                    color: Theme.onPrimaryContainer
                }
            }
            Label {
                width: parent.width
                text: card.text
                font.family: Theme.titleSmall.family
                font.pixelSize: Theme.titleSmall.pixelSize
                font.weight: Font.DemiBold
                color: Theme.onSurface
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }
        }
        // Raised by 1: a faint shadow just below the card.
        background: Item {
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 1
                anchors.bottomMargin: -1
                radius: 12
                color: Qt.rgba(Theme.shadow.r, Theme.shadow.g, Theme.shadow.b, 0.12)
            }
            Rectangle {
                anchors.fill: parent
                radius: 12
                color: card.down ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
    }

    implicitWidth: 500
    implicitHeight: Math.max(correctionBox.height, dictionaryBox.height)

    Item {
        id: correctionBox

        objectName: "correctionBox"
        width: (panel.width - 12) / 2
        height: correctionFeature.implicitHeight

        FeatureContainer {
            id: correctionFeature

            width: parent.width
            feature: FeatureGate.Correction

            ToolCard {
                objectName: "correctionCard"
                glyph: "spellcheck"
                text: "Проверка текста"
                onClicked: Navigator.push(Qt.createComponent(Qt.resolvedUrl("correction/CorrectionScreen.qml")))
            }
        }
    }
    Item {
        id: dictionaryBox

        objectName: "dictionaryBox"
        x: correctionBox.width + 12
        width: (panel.width - 12) / 2
        height: dictionaryFeature.implicitHeight

        FeatureContainer {
            id: dictionaryFeature

            width: parent.width
            feature: FeatureGate.Dictionary

            ToolCard {
                objectName: "dictionaryCard"
                glyph: "menu_book"
                text: "Словарь"
                onClicked: Navigator.push(Qt.createComponent(Qt.resolvedUrl("dictionary/DictionaryScreen.qml")),
                                          { initialWord: "" })
            }
        }
    }
}
