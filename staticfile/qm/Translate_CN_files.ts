<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1 could not be read, so the console does not write it: the settings were not saved, and the file is as it was. Make it a readable file and start the console again.</source>
        <translation>无法读取 %1，因此控制台不写入该文件：设置未保存，文件保持原样。请使其成为可读取的文件，然后重新启动控制台。</translation>
    </message>
</context>
</TS>
