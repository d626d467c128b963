import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quillora

// The service's default text-generation model and its feature switches, as the service reports them; the choice
// made here is sent with "Сохранить".
Page {
    id: screen

    Accessible.name: "Настройки сервера"

    readonly property SettingsBloc bloc: SettingsBloc {}
    readonly property settingsState state: bloc.state

    Component.onCompleted: bloc.loadSettings()

    background: Rectangle {
        color: Theme.surface
    }

    header: BackBar {
        title: "Настройки сервера"
    }

    ConstrainedScreenBody {
        anchors.fill: parent

        BusyIndicator {
            objectName: "settingsLoading"
            visible: screen.state.view.showsProgress
            running: visible
            anchors.centerIn: parent
            Accessible.name: "Загрузка настроек"
        }
        RetryWidget {
            objectName: "settingsRetry"
            visible: screen.state.view.showsRetry
            anchors.centerIn: parent
            onClicked: screen.bloc.loadSettings()
        }
        ScrollView {
            objectName: "settingsContent"
            visible: screen.state.hasSettings
            anchors.fill: parent
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 12

                Card {
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    title: "Модель"

                    Label {
                        Layout.fillWidth: true
                        Layout.topMargin: -2
                        text: "Выберите модель по умолчанию для генерации"
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    OutlinedComboBox {
                        readonly property int shownIndex: screen.bloc.selectedModelIndex

                        // Set after the model, which a new state replaces (and the box then resets its index).
                        function showChoice() {
                            currentIndex = shownIndex;
                        }

                        objectName: "modelChoice"
                        Layout.fillWidth: true
                        model: screen.state.models
                        textRole: "title"
                        valueRole: "id"
                        label: "Модель"
                        onActivated: index => screen.bloc.selectModel(valueAt(index))
                        onModelChanged: showChoice()
                        onShownIndexChanged: showChoice()
                    }
                }
                Card {
                    Layout.fillWidth: true
                    title: "Фичи"

                    Label {
                        Layout.fillWidth: true
                        Layout.topMargin: -2
                        text: "Включите или отключите функциональность приложения"
                        font: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        wrapMode: Text.Wrap
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8

                        Repeater {
                            model: screen.state.allFeatures

                            delegate: FilledButton {
                                id: chip

                                required property string modelData
                                readonly property bool selected: screen.bloc.selectedFeatures.includes(modelData)

                                objectName: "feature_" + modelData
                                text: modelData
                                filled: selected
                                font.capitalization: Font.MixedCase
                                // A toggle, read as a check box with its state; the state holder's selection decides it.
                                checkable: true
                                checked: selected
                                Accessible.name: text
                                Accessible.checkable: true
                                Accessible.checked: checked
                                onToggled: {
                                    screen.bloc.toggleFeature(modelData);
                                    checked = Qt.binding(() => chip.selected);
                                }

                                // The outline of a switched-off feature.
                                Rectangle {
                                    visible: !chip.selected
                                    x: chip.leftInset
                                    y: chip.topInset
                                    width: chip.width - chip.leftInset - chip.rightInset
                                    height: chip.height - chip.topInset - chip.bottomInset
                                    radius: 8
                                    color: "transparent"
                                    border.color: Theme.outline
                                }
                            }
                        }
                    }
                }
                RetryWidget {
                    objectName: "saveRetry"
                    visible: screen.state.isFailed
                    Layout.topMargin: 12
                    Layout.alignment: Qt.AlignHCenter
                    onClicked: screen.bloc.save()
                }
                BusyButton {
                    objectName: "saveButton"
                    visible: !screen.state.isFailed
                    Layout.fillWidth: true
                    Layout.topMargin: 12
                    Layout.bottomMargin: 12
                    implicitHeight: 48
                    iconName: "save"
                    label: "Сохранить"
                    busyLabel: "Сохранение..."
                    busy: screen.state.isSaving
                    enabled: !busy && screen.bloc.selectedModel !== ""
                    onClicked: screen.bloc.save()
                }
            }
        }
    }
}
