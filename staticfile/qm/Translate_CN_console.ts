<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>Vexilo_Windows</name>
    <message>
        <source>The settings could not be saved to %1!</source>
        <translation>设置无法保存到 %1！</translation>
    </message>
    <message>
        <source>(partly written, the rest follows)</source>
        <translation>(部分写入，其余随后写入)</translation>
    </message>
    <message>
        <source>Not saved: %1.</source>
        <translation>未保存：%1。</translation>
    </message>
    <message>
        <source>Saved: %1.</source>
        <translation>已保存：%1。</translation>
    </message>
</context>
</TS>
