import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The administrator's entries: each tile pushes its screen.
Card {
    id: card

    readonly property var entries: [
        { name: "settingsTile", icon: "settings", title: "Настройки сервера", page: "../settings/SettingsScreen.qml" },
        { name: "promoCodesTile", icon: "card_giftcard", title: "Промокоды", page: "../promo_codes/PromoCodesScreen.qml" },
        { name: "titlesTile", icon: "title", title: "Заголовки новых историй", page: "../titles/TitlesScreen.qml" },
        { name: "analyticsTile", icon: "insights", title: "Аналитика", page: "../analytics/AnalyticsScreen.qml" }
    ]

    title: "Администрирование"

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        Repeater {
            model: card.entries

            delegate: ItemDelegate {
                id: tile

                required property var modelData

                objectName: tile.modelData.name
                Layout.fillWidth: true
                text: tile.modelData.title
                font.capitalization: Font.MixedCase
                focusPolicy: Qt.StrongFocus
                Accessible.name: text
                onClicked: Navigator.push(Qt.createComponent(Qt.resolvedUrl(tile.modelData.page)), {})

                contentItem: RowLayout {
                    spacing: 16

                    Icon {
                        name: tile.modelData.icon
                        color: Theme.primary
                    }
                    Label {
                        Layout.fillWidth: true
                        text: tile.text
                        font: Theme.bodyLarge
                        elide: Text.ElideRight
                    }
                    Icon {
                        name: "chevron_right"
                        color: Theme.onSurfaceVariant
                    }
                }
                background: Rectangle {
                    implicitHeight: 56
                    radius: 12
                    color: tile.down ? Theme.surfaceContainerHigh : Theme.surfaceContainerHighest
                }
            }
        }
    }
}
