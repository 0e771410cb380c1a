<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>版本信息</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>软件版本查看</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>高版本</translation>
    </message>
    <message>
        <source>Tiled Wall Steward</source>
        <translation>墙面管家</translation>
    </message>
</context>
<context>
    <name>PlaySetWindows</name>
    <message>
        <source>Multi-Media</source>
        <translation>播放设置</translation>
    </message>
    <message>
        <source>Selection of boot playback mode</source>
        <translation>开机播放模式选择</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>视频</translation>
    </message>
    <message>
        <source>Boot video playback selection(sec)</source>
        <translation>开机视频播放选择(秒)</translation>
    </message>
    <message>
        <source>loop</source>
        <translation>循环</translation>
    </message>
    <message>
        <source>Picture playback special effects selection</source>
        <translation>图片播放特效选择</translation>
    </message>
    <message>
        <source>NO.1</source>
        <translation>特效1</translation>
    </message>
    <message>
        <source>NO.2</source>
        <translation>特效2</translation>
    </message>
    <message>
        <source>NO.3</source>
        <translation>特效3</translation>
    </message>
    <message>
        <source>NO.4</source>
        <translation>特效4</translation>
    </message>
    <message>
        <source>NO.5</source>
        <translation>特效5</translation>
    </message>
    <message>
        <source>NO.6</source>
        <translation>特效6</translation>
    </message>
    <message>
        <source>NO.7</source>
        <translation>特效7</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Master keyboard</source>
        <translation>主控键盘</translation>
    </message>
    <message>
        <source>UP</source>
        <translation>上</translation>
    </message>
    <message>
        <source>LEFT</source>
        <translation>左</translation>
    </message>
    <message>
        <source>ENTER</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>RIGHT</source>
        <translation>右</translation>
    </message>
    <message>
        <source>DOWN</source>
        <translation>下</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>PRE</source>
        <translation>上一</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>下一</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>Multimedia playback options</source>
        <translation>多媒体播放选择</translation>
    </message>
    <message>
        <source>Automatic cycle</source>
        <translation>开机自动循环</translation>
    </message>
    <message>
        <source>Manual selection</source>
        <translation>开机手动选择</translation>
    </message>
    <message>
        <source>Picture angle selection(deg)</source>
        <translation>图片角度选择(度)</translation>
    </message>
</context>
<context>
    <name>AdderSetWindows</name>
    <message>
        <source>Address set</source>
        <translation>地址设置</translation>
    </message>
    <message>
        <source>Input seq</source>
        <translation>输入序列号</translation>
    </message>
    <message>
        <source>Row addr</source>
        <translation>行地址</translation>
    </message>
    <message>
        <source>Column addr</source>
        <translation>列地址</translation>
    </message>
    <message>
        <source>set addr</source>
        <translation>设置地址</translation>
    </message>
    <message>
        <source>lock addr</source>
        <translation>锁定地址</translation>
    </message>
    <message>
        <source>Get seq</source>
        <translation>获取序列号</translation>
    </message>
    <message>
        <source>Look addr</source>
        <translation>查看地址</translation>
    </message>
    <message>
        <source>unlock addr</source>
        <translation>解锁地址</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The sequence number must be 0 to 9999!</source>
        <translation>序列号必须在 0 到 9999 之间！</translation>
    </message>
    <message>
        <source>Row and column addresses must be 0 to 255!</source>
        <translation>行地址和列地址必须在 0 到 255 之间！</translation>
    </message>
</context>
<context>
    <name>RemoteControl</name>
    <message>
        <source>Virtual remote</source>
        <translation>虚拟遥控</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>AUTO</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>MODE</source>
        <translation>信源</translation>
    </message>
    <message>
        <source>UP</source>
        <translation>上</translation>
    </message>
    <message>
        <source>MENU</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>LEFT</source>
        <translation>左</translation>
    </message>
    <message>
        <source>ENTER</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>RIGHT</source>
        <translation>右</translation>
    </message>
    <message>
        <source>DOWN</source>
        <translation>下</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>退出</translation>
    </message>
    <message>
        <source>PLAY</source>
        <translation>播放</translation>
    </message>
    <message>
        <source>PAUSE</source>
        <translation>暂停</translation>
    </message>
    <message>
        <source>PRE</source>
        <translation>上一</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>下一</translation>
    </message>
</context>
<context>
    <name>ChangeNameWindows</name>
    <message>
        <source>Rename</source>
        <translation>更改名称</translation>
    </message>
    <message>
        <source>Enter a modified name</source>
        <translation>输入更改名称</translation>
    </message>
    <message>
        <source>Modify</source>
        <translation>修改</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>DebugWindows</name>
    <message>
        <source>Debug</source>
        <translation>手动调试</translation>
    </message>
    <message>
        <source>Send communication instructions (hex)</source>
        <translation>发送通信指令（十六进制）</translation>
    </message>
    <message>
        <source>for example：C6 11 22 20 02 BB</source>
        <translation>例如：C6 11 22 20 02 BB</translation>
    </message>
    <message>
        <source>Please enter instructions here</source>
        <translation>请在此处输入指令</translation>
    </message>
    <message>
        <source>Feedback message：</source>
        <translation>反馈消息：</translation>
    </message>
    <message>
        <source>Note: The instruction sent successfully returns success, failure returns failed.</source>
        <translation>注：指令发送成功返回success，失败返回failed。</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>partly sent, the rest follows!</source>
        <translation>部分发送，其余随后发送！</translation>
    </message>
    <message>
        <source>not hexadecimal byte pairs: nothing sent</source>
        <translation>不是成对的十六进制数字：未发送</translation>
    </message>
</context>
</TS>
