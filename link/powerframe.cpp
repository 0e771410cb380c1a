#include "link/powerframe.h"

namespace PowerFrame {

namespace {

constexpr int frameSize = 6;
constexpr char powerCommand = 0x10;
constexpr char remoteKeyCommand = char(0xEB);
constexpr char remotePowerKey = 0x0E;

bool isPowerCommand(const char *frame)
{
    return frame[3] == powerCommand || (frame[3] == remoteKeyCommand && frame[4] == remotePowerKey);
}

} // namespace

bool carriesPower(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() % frameSize != 0)
        return false;
    bool power = false;
    for (int i = 0; i < bytes.size(); i += frameSize) {
        const char *frame = bytes.constData() + i;
        if (quint8(frame[0]) != 0xC6 || quint8(frame[frameSize - 1]) != 0xBB)
            return false;
        power = power || isPowerCommand(frame);
    }
    return power;
}

} // namespace PowerFrame
