import QtQuick
import QtQuick.Controls
import Quillora

// A request under way: a turning ring 40 × 40 in the primary colour and, 16 below it, what is being done.
Column {
    id: progress

    property string text

    spacing: 16
    Accessible.role: Accessible.Animation
    Accessible.name: text

    Canvas {
        id: ring

        width: 40
        height: 40
        anchors.horizontalCenter: parent.horizontalCenter
        onPaint: {
            const context = getContext("2d");
            const stroke = 2.5;
            context.reset();
            context.lineWidth = stroke;
            context.lineCap = "round";
            context.strokeStyle = Theme.primary;
            context.beginPath();
            context.arc(width / 2, height / 2, (width - stroke) / 2, 0, 1.5 * Math.PI);
            context.stroke();
        }

        RotationAnimator on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: progress.visible
        }
    }
    Label {
        objectName: "progressText"
        anchors.horizontalCenter: parent.horizontalCenter
        text: progress.text
        font: Theme.bodyMedium
        color: Theme.onSurfaceVariant
    }
}
