import { BellDot, BellRing, Bot, Cable, Cpu, LayoutDashboard, Monitor, RefreshCcw, Settings2, SlidersHorizontal, ZoomIn } from "lucide-react";
import type { ReactNode } from "react";
import { clientVersion } from "../core/bridge/client-bridge";
import { activeConnection, isDemo } from "../core/connections";
import { useSettings } from "../core/query";
import { FormSkeleton } from "../core/ui";
import { BoardPicker } from "./BoardPicker";
import { ChannelsPanel } from "./channels";
import { ClientUpdate, clientUpdateDescription, ZoomControl } from "./ClientPanels";
import { ConnectionPanel } from "./ConnectionPanel";
import { DesktopNotifyPanel } from "./DesktopNotifyPanel";
import { EnginePanel } from "./EnginePanel";
import { GeneralForm } from "./GeneralForm";
import { ModelForm } from "./ModelForm";
import { readSettings, type SettingsView } from "./read-settings";
import { Section } from "./Section";
import { UpgradeBox } from "./UpgradeBox";
import "./settings.css";

/** The active server's settings and a few of this device's own, as a column of section panels. */
export default function SettingsPage() {
  const connection = activeConnection();
  const query = useSettings();
  const settings = query.data === undefined ? undefined : readSettings(query.data);
  const inClient = clientVersion() !== undefined;

  // A section that needs the settings: a skeleton while loading, the read's error while none exist.
  const backed = (body: (s: SettingsView) => ReactNode) => {
    if (settings) return body(settings);
    if (query.isError) return <p className="notice error">{query.error.message}</p>;
    return <FormSkeleton fields={2} />;
  };

  return (
    <div className="page settings-page">
      <header className="page-heading">
        <div>
          <p className="eyebrow">
            <Settings2 size={14} aria-hidden />
            配置
          </p>
          <h1 className="page-title">设置</h1>
        </div>
      </header>
      {inClient && (
        <Section icon={ZoomIn} title="界面缩放" description="仅保存在本机，调整后立即生效">
          <ZoomControl />
        </Section>
      )}
      {inClient && (
        <Section icon={Monitor} title="客户端更新" description={clientUpdateDescription()}>
          <ClientUpdate />
        </Section>
      )}
      {connection && (
        <Section icon={BellDot} title="告警提醒" description="窗口不在前台时，新告警也通过系统通知提醒；按连接分别保存">
          <DesktopNotifyPanel connectionId={connection.id} />
        </Section>
      )}
      <Section icon={RefreshCcw} title="服务端升级" description="打开设置时自动检查新版本">
        {query.isError && !settings ? (
          <p className="notice error">{query.error.message}</p>
        ) : (
          <UpgradeBox connectionId={connection?.id ?? ""} demo={isDemo(connection)} settings={settings} />
        )}
      </Section>
      <Section icon={LayoutDashboard} title="看板组件" description="绑定采集指标，自定义首页和项目的图表、布局与展示代码">
        <BoardPicker />
      </Section>
      <Section icon={Cpu} title="模型">
        {backed((s) => (
          <ModelForm key={`${s.modelProtocol ?? ""}|${s.modelBaseUrl}|${s.model}`} settings={s} />
        ))}
      </Section>
      <Section icon={Bot} title="Agent 引擎" description="服务端使用 oh-my-pi 作为编程与运维执行工具">
        {backed((s) => (
          <EnginePanel settings={s} />
        ))}
      </Section>
      <Section icon={BellRing} title="通知渠道" description="告警、任务失败、授权请求的推送目标">
        <ChannelsPanel />
      </Section>
      <Section icon={SlidersHorizontal} title="通用">
        {backed((s) => (
          <GeneralForm settings={s} />
        ))}
      </Section>
      <Section icon={Cable} title="连接">
        {connection && <ConnectionPanel connection={connection} settings={settings} />}
      </Section>
    </div>
  );
}
