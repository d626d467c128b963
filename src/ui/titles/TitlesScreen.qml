import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The titles of the next public stories, with public story generation at a chosen level and the recreation of the
// titles; each runs on its own and shows its own progress.
Page {
    id: screen

    Accessible.name: "Заголовки новых историй"

    readonly property TitlesBloc bloc: TitlesBloc {}
    readonly property titlesState state: bloc.state
    // The level the next story is written at; C2 each time the screen opens.
    property int selectedLevel: 5

    Component.onCompleted: bloc.loadTitles()

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Заголовки новых историй"
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "titlesLoading"
            visible: screen.state.view.showsProgress
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка заголовков"
        }
        RetryWidget {
            objectName: "titlesRetry"
            visible: screen.state.view.showsRetry
            anchors.centerIn: parent
            onClicked: screen.bloc.loadTitles()
        }
        ColumnLayout {
            objectName: "titlesContent"
            visible: screen.state.view.showsContent
            anchors.fill: parent
            anchors.margins: 12
            spacing: 0

            Card {
                Layout.fillWidth: true
                title: "Генерация историй"

                Label {
                    text: "Уровень"
                    font: Theme.bodySmall
                    color: Theme.onSurfaceVariant
                    Layout.bottomMargin: -10
                }
                ComboBox {
                    objectName: "levelChoice"
                    Layout.fillWidth: true
                    enabled: !screen.state.isGenerating
                    model: ["0 = A1", "1 = A2", "2 = B1", "3 = B2", "4 = C1", "5 = C2"]
                    currentIndex: screen.selectedLevel
                    Accessible.name: "Уровень"
                    onActivated: index => screen.selectedLevel = index
                }
                BusyButton {
                    objectName: "generateButton"
                    Layout.fillWidth: true
                    iconName: "auto_awesome"
                    label: "Сгенерировать историю"
                    busyLabel: "Генерация..."
                    busy: screen.state.isGenerating
                    indicatorSize: 20
                    enabled: !busy
                    onClicked: screen.bloc.generateStory(screen.selectedLevel)
                }
                BusyButton {
                    objectName: "recreateButton"
                    Layout.fillWidth: true
                    Layout.topMargin: -4
                    outlined: true
                    iconName: "refresh"
                    label: "Пересоздать заголовки"
                    busyLabel: "Пересоздание..."
                    busy: screen.state.isRecreating
                    indicatorSize: 20
                    enabled: !busy
                    onClicked: screen.bloc.recreateTitles()
                }
            }
            Label {
                objectName: "titlesError"
                visible: screen.state.isFailed
                Layout.topMargin: 16
                text: "Ошибка выполнения запроса"
                color: Theme.error
                Accessible.name: text
            }
            Label {
                objectName: "noTitles"
                visible: screen.state.view.showsEmpty
                Layout.fillWidth: true
                Layout.fillHeight: true
                text: "Нет заголовков"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.name: text
            }
            ListView {
                objectName: "titlesList"
                visible: screen.state.titleCount > 0
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: screen.state.isFailed ? 8 : 16
                spacing: 8
                clip: true
                model: screen.bloc.titles
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {
                    Accessible.name: "Прокрутка"
                }

                delegate: Rectangle {
                    id: titleCard

                    required property int index
                    required property string title

                    objectName: "titleCard"
                    width: ListView.view.width
                    implicitHeight: titleRow.implicitHeight + 24
                    radius: 12
                    color: Theme.surfaceContainerLow
                    Accessible.role: Accessible.ListItem
                    Accessible.name: (index + 1) + ". " + title

                    RowLayout {
                        id: titleRow

                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12

                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 32
                            implicitHeight: 32
                            radius: 16
                            color: Theme.primaryContainer

                            Label {
                                objectName: "titleNumber"
                                anchors.centerIn: parent
                                text: titleCard.index + 1
                                color: Theme.onPrimaryContainer
                                font.weight: Font.DemiBold
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4

                            Label {
                                objectName: "titleText"
                                Layout.fillWidth: true
                                text: titleCard.title
                                font: Theme.titleSmall
                                wrapMode: Text.Wrap
                            }
                            Label {
                                Layout.fillWidth: true
                                text: "Нажмите \"Сгенерировать историю\" для использования"
                                font: Theme.bodySmall
                                color: Theme.onSurfaceVariant
                                wrapMode: Text.Wrap
                            }
                        }
                    }
                }
            }
        }
    }
}
