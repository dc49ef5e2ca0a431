/** The suggestion chips of an empty conversation and the prompt each sends. */
export interface Chip {
  label: string;
  prompt: string;
}

const chip = (label: string, prompt = label): Chip => ({ label, prompt });

const GLOBAL: readonly Chip[] = [
  chip("扫描本机 Docker", "扫描本机 Docker，列出运行状态和异常容器，只汇报结果，不接入项目。"),
  chip("哪些项目有异常？"),
  chip("查看服务器负载"),
];

const PROJECT: readonly Chip[] = [chip("查看当前项目的健康状况"), chip("分析近 24 小时流量"), chip("检查最近失败的任务")];

export function chipsFor(projectId: string): readonly Chip[] {
  return projectId ? PROJECT : GLOBAL;
}
