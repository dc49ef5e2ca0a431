import { BellRing, Settings2 } from "lucide-react";
import { ChannelsPanel } from "./channels";
import { Section } from "./Section";
import "./settings.css";

/** The active server's settings and a few of this device's own, as a column of section panels. */
export default function SettingsPage() {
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
      <Section icon={BellRing} title="通知渠道" description="告警、任务失败、授权请求的推送目标">
        <ChannelsPanel />
      </Section>
    </div>
  );
}
