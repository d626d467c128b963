import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quillora

// Speaks a text in the given language: the paid feature "audio", absent while the service has it switched off.
// The first tap asks the service for the speech; later taps replay the address it gave.
FeatureContainer {
    id: root

    property string text
    // What the screen reader names: "Прослушать: <subject>".
    property string subject: text
    property string langCode
    // The side of the square the button takes.
    property real size: 40
    property color iconColor: Theme.onSurfaceVariant
    readonly property bool isPlaying: playback.state.isPlaying

    feature: FeatureGate.Audio

    readonly property AudioButtonState playbackState: AudioButtonState {
        id: playback

        text: root.text
        langCode: root.langCode
        onSynthesized: CoinsBloc.updateCoins()
        onFailed: message => Navigator.showNotice(message)
    }

    Item {
        width: root.size
        height: root.size

        ToolButton {
            objectName: "playButton"
            anchors.fill: parent
            padding: 0
            visible: !playback.state.isPlaying
            Accessible.name: "Прослушать: " + root.subject
            contentItem: Icon {
                name: "play_arrow"
                size: Math.min(24, root.size)
                color: root.iconColor
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: playback.togglePlayback()
        }

        // Takes no taps: a running playback cannot be started again.
        Shape {
            id: spinner

            objectName: "playingIndicator"
            width: 16
            height: 16
            anchors.centerIn: parent
            visible: playback.state.isPlaying
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Прослушать"

            ShapePath {
                strokeColor: Theme.primary
                strokeWidth: 2
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap

                PathAngleArc {
                    centerX: 8
                    centerY: 8
                    radiusX: 7
                    radiusY: 7
                    startAngle: 0
                    sweepAngle: 270
                }
            }

            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 1000
                loops: Animation.Infinite
                running: spinner.visible
            }
        }
    }
}
