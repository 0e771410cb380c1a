<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>TimingSetWindows</name>
    <message>
        <source>Timing settings</source>
        <translation>定时设置</translation>
    </message>
    <message>
        <source>Repeat type</source>
        <translation>重复类型</translation>
    </message>
    <message>
        <source>Everyday</source>
        <translation>每天重复</translation>
    </message>
    <message>
        <source>Once</source>
        <translation>单次不重复</translation>
    </message>
    <message>
        <source>Starting time</source>
        <translation>开机时间</translation>
    </message>
    <message>
        <source>Off time</source>
        <translation>关机时间</translation>
    </message>
    <message>
        <source>h</source>
        <translation>时</translation>
    </message>
    <message>
        <source>m</source>
        <translation>分</translation>
    </message>
    <message>
        <source>On/Off</source>
        <translation>开/关</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Schedule stopped</source>
        <translation>定时未运行</translation>
    </message>
    <message>
        <source>Schedule running</source>
        <translation>定时运行中</translation>
    </message>
</context>
<context>
    <name>FontSetWindows</name>
    <message>
        <source>Subtitle settings</source>
        <translation>字幕设置</translation>
    </message>
    <message>
        <source>Please enter caption text here</source>
        <translation>请在此处输入字幕文本</translation>
    </message>
    <message>
        <source>Font settings</source>
        <translation>字体</translation>
    </message>
    <message>
        <source>font color</source>
        <translation>字体颜色</translation>
    </message>
    <message>
        <source>Rolling interval</source>
        <translation>滚动时隔</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>毫秒</translation>
    </message>
    <message>
        <source>Background color</source>
        <translation>背景颜色设置</translation>
    </message>
    <message>
        <source>Transparent</source>
        <translation>透明</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增字幕</translation>
    </message>
    <message>
        <source>Full: a caption holds at most %1 characters</source>
        <translation>已满：字幕最多 %1 个字符</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
</TS>
