import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Quillora

// Draws the account page: profile, reading statistics, the language switch and log-out.
Page {
    id: view

    Accessible.name: "Профиль"

    required property UserScreenBloc bloc
    readonly property userScreenState userState: bloc.state

    // Both restarting actions send their event first and close the page at once, without waiting for the write.
    function logOut() {
        bloc.logOut();
        Navigator.close("restart");
    }
    function switchLang(code) {
        bloc.switchLang(code);
        Navigator.close("restart");
    }

    header: BackBar {
        ToolButton {
            objectName: "logOutButton"
            text: "logout"
            font.family: "Material Icons"
            font.pixelSize: 24
            font.capitalization: Font.MixedCase
            Accessible.name: "Выйти"
            ToolTip.text: "Выйти"
            ToolTip.visible: hovered
            onClicked: view.logOut()
        }
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        ScrollView {
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 12

                ProfileCard {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    name: view.userState.name
                    email: view.userState.email
                    avatar: view.userState.avatar
                }
                Card {
                    Layout.fillWidth: true
                    title: "Статистика чтения"

                    RetryWidget {
                        objectName: "readingInfoRetry"
                        visible: view.userState.isFailed
                        Layout.alignment: Qt.AlignHCenter
                        onClicked: view.bloc.loadReadingInfo()
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: !view.userState.isFailed
                        spacing: 10

                        StatTile {
                            objectName: "readStories"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            icon: "menu_book"
                            label: "Прочитано книг"
                            value: String(view.userState.readStoriesCount)
                        }
                        StatTile {
                            objectName: "newWords"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            icon: "auto_stories"
                            label: "Новых слов"
                            value: String(view.userState.newWordsFound)
                        }
                    }
                }
                Card {
                    objectName: "languagesCard"
                    Layout.fillWidth: true
                    visible: view.userState.langs.length > 0
                    title: "Язык"

                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        Repeater {
                            model: view.userState.langs

                            // The current language filled; no Tab stop, and pressing it does nothing (drawn
                            // disabled, it would be faint).
                            delegate: FilledButton {
                                id: langButton

                                required property var modelData
                                readonly property bool current: langButton.modelData.code === view.userState.currentLangCode

                                objectName: "lang_" + langButton.modelData.code
                                text: langButton.modelData.name
                                Accessible.name: text
                                Accessible.selectable: true
                                Accessible.selected: current
                                filled: current
                                focusPolicy: current ? Qt.NoFocus : Qt.StrongFocus
                                onClicked: {
                                    if (!current)
                                        view.switchLang(langButton.modelData.code);
                                }

                                // The outline of the languages one can switch to.
                                Rectangle {
                                    visible: !langButton.current
                                    x: langButton.leftInset
                                    y: langButton.topInset
                                    width: langButton.width - langButton.leftInset - langButton.rightInset
                                    height: langButton.height - langButton.topInset - langButton.bottomInset
                                    radius: 4
                                    color: "transparent"
                                    border.color: Theme.outline
                                }
                            }
                        }
                    }
                }
                AppearanceCard {
                    Layout.fillWidth: true
                    Layout.bottomMargin: adminCard.visible ? 0 : 12
                }
                AdminCard {
                    id: adminCard

                    objectName: "adminCard"
                    Layout.fillWidth: true
                    Layout.bottomMargin: 12
                    visible: view.userState.isAdmin
                }
            }
        }
    }
}
