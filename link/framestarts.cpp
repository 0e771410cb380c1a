#include "link/framestarts.h"

#include "link/powerframe.h"

namespace {

// The most devices whose frame starts are kept while the link is elsewhere.
constexpr int startsKeptMost = 64;

} // namespace

// The unfinished frame start is the device's own: it stays with the device
// while the link is on another.
void FrameStarts::openedOn(const QString &device)
{
    if (!device.isEmpty() && device == m_device)
        return;
    // The device's own start is taken before the one left is kept, so that
    // the bound drops a start only when a device is added.
    QByteArray start;
    for (int i = 0; !device.isEmpty() && i < m_elsewhere.size(); ++i) {
        if (m_elsewhere.at(i).first == device) {
            start = m_elsewhere.takeAt(i).second;
            break;
        }
    }
    if (!m_device.isEmpty() && !m_current.isEmpty()) {
        // A few bytes for each device with a start, of the few ports and
        // addresses an operator gives; past the bound, the device used
        // longest ago loses its start.
        if (m_elsewhere.size() >= startsKeptMost)
            m_elsewhere.removeFirst();
        m_elsewhere.append({ m_device, m_current });
    }
    m_current = start;
    m_device = device;
}

void FrameStarts::continueWith(const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        m_current = PowerFrame::read(m_current, bytes).unfinished;
}
